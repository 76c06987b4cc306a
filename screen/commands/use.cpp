// USE,picture: the base picture under all windows.
#include "screen/commands/arguments.h"
#include "screen/commands/command.h"

namespace tq::screen {

void command_use(screen_model& screen, std::string_view arguments, command_result&) {
    screen.use(trimmed(arguments));
}

} // namespace tq::screen
