// The command line every TQ program shares: "--help" and "--version" answered on standard
// output, and a one-line refusal with exit status 64 for an option the program does not know.
#pragma once

#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tq {

/// Exit status of a command line that cannot be understood (EX_USAGE of sysexits.h).
inline constexpr int usage_status = 64;

/// An option a program takes besides "--help" and "--version", and whether a value follows it
/// as the next argument.
struct command_option {
    std::string_view name;
    bool takes_value = false;
};

/// The version line of a program: "NAME (TQ courseware) VERSION".
std::string version_line(std::string_view program);

/// Looks through the arguments after argv[0], up to a "--": "--help" (or "-h") writes `help`
/// to `out`, "--version" the version line, and each answers 0; an argument that begins with
/// "-" (not "-" alone) and is none of `options`, or an option of `options` whose value is
/// missing, gets refuse_command_line. Values of options are skipped, so a value may begin
/// with "-". nullopt when none of these applies and the program goes on.
std::optional<int> answer_common_options(int argc, char** argv, std::string_view program,
                                         std::string_view help,
                                         std::span<const command_option> options = {},
                                         std::ostream& out = std::cout,
                                         std::ostream& err = std::cerr);

/// Writes "NAME: MESSAGE (see NAME --help)" as one line on `err` and answers usage_status.
int refuse_command_line(std::string_view program, std::string_view message,
                        std::ostream& err = std::cerr);

} // namespace tq
