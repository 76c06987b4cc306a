// --help, --version and unknown options, the same for every program.
#include "platform/command_line.h"

#include <algorithm>

namespace tq {

// Settles the arguments the programs have in common and words the version and refusal lines.
// answer_common_options goes from left to right and stops at the first argument that decides the
// outcome, returning an exit status, or nullopt when the program should go on.
std::string version_line(std::string_view program) {
    return std::string(program) + " (TQ courseware) " TQ_VERSION;
}

std::optional<int> answer_common_options(int argc, char** argv, std::string_view program,
                                         std::string_view help,
                                         std::span<const command_option> options,
                                         std::ostream& out, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            out << help << std::flush;
            return 0;
        }
        if (a == "--version") {
            out << version_line(program) << '\n' << std::flush;
            return 0;
        }
        // Plain words and a lone "-" are passed over without ending the scan, so an option after a
        // file name is still checked.
        if (a.size() < 2 || a[0] != '-') continue;
        const auto known = std::find_if(options.begin(), options.end(),
                                        [&](const command_option& o) { return o.name == a; });
        if (known == options.end())
            return refuse_command_line(program, "unknown option " + std::string(a), err);
        // The increment skips the value: if "--out" takes one, "--out --help" prints no help. When
        // "--out" is the last argument, i reaches argc and it is refused.
        if (known->takes_value && ++i >= argc)
            return refuse_command_line(program, std::string(a) + " needs a value", err);
    }
    return std::nullopt;
}

int refuse_command_line(std::string_view program, std::string_view message, std::ostream& err) {
    err << program << ": " << message << " (see " << program << " --help)\n" << std::flush;
    return usage_status;
}

} // namespace tq
