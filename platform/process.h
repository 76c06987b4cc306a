// Running the manager program as a child and waiting for it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

class process_runner {
public:
    virtual ~process_runner() = default;
    /// Runs `tqman` from the directory of the running program, with these arguments and the
    /// same descriptors, and waits for it. Returns its exit status, or -1 when it cannot run.
    virtual int run_manager(const std::vector<std::string>& arguments) = 0;
};

/// Set in the environment of the `tqman` that run_manager starts: the student program has set
/// up the screen manager already.
inline constexpr const char* started_by_student_variable = "TQ_STARTED_BY_TQLEARN";

/// True when this program was started by the student program's run_manager.
bool started_by_student_program();

/// Runs `tqman` from `program_directory` (the directory of the running executable).
std::unique_ptr<process_runner> make_process_runner(std::string program_directory);

/// The directory of the running executable (from /proc/self/exe, else command_directory).
std::string program_directory(const char* argv0);

/// The directory a command name shows: the absolute folder of a name holding "/", else empty
/// (a bare name was found through PATH, not in the current directory).
std::string command_directory(std::string_view argv0);

} // namespace tq
