// Typing `tqlearn` (or `tqman`) in a terminal just works: started with its output on a terminal and no
// screen manager around it, the program runs itself under `tqscreen`.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tq {

/// The command that runs a program under the screen manager: `tqscreen` in the directory of
/// `executable`, "--program" and the executable unless it is `tqlearn` (which tqscreen runs
/// by default), then "--" and the program's arguments when it has any.
std::vector<std::string> screen_manager_command(const std::filesystem::path& executable,
                                                const std::vector<std::string>& arguments);

/// When standard output is a terminal and the device channel variable is not set, replaces
/// the process by the screen manager beside the running executable, with the same
/// arguments. Returns (and the program runs as it is) otherwise, or when that screen
/// manager cannot be started.
void run_under_screen_manager(int argc, char** argv);

} // namespace tq
