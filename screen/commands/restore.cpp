// RESTORE,name: puts a saved screen area back where it was taken.
#include "screen/commands/arguments.h"
#include "screen/commands/command.h"

namespace tq::screen {

void command_restore(screen_model& screen, std::string_view arguments, command_result&) {
    screen.restore_area(trimmed(arguments));
}

} // namespace tq::screen
