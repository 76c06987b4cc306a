// `tqlearn --set-supervisor-password`: stores a new supervisor password hash in "tq.cfg".
#pragma once

#include <ostream>
#include <string_view>

namespace tq {

class file_system;

/// The command-line option that runs set_supervisor_password instead of the program.
inline constexpr std::string_view set_password_option = "--set-supervisor-password";

/// Asks for the new password twice on the terminal `input` (echo switched off while it is
/// typed) or, when `input` is not a terminal, reads it from its first line (a second line,
/// when there is one, must repeat it). Writes its yescrypt hash as the "supervisor" setting
/// of "tq.cfg", keeping the file's other lines. Prompts and messages go to `messages`.
/// Returns the exit status: 0 when the password was set.
int set_supervisor_password(file_system& files, int input, std::ostream& messages);

} // namespace tq
