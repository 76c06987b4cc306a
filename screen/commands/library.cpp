// LIBRARY,DISK,file: loads a screen library.
#include "screen/model/library.h"

#include "screen/commands/arguments.h"
#include "screen/commands/command.h"
#include "text/text_case.h"

namespace tq::screen {

// Loads a library only when there are exactly two arguments and the first, trimmed and
// upper-cased, is DISK; otherwise the model stays untouched.
void command_library(screen_model& screen, std::string_view arguments, command_result&) {
    auto args = split_commas(arguments);
    if (args.size() != 2 || upper_ascii(trimmed(args[0])) != "DISK") return;
    screen.load_library(trimmed(args[1]));
}

} // namespace tq::screen
