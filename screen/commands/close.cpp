// CLOSE: pops the top window, restoring what it covered.
#include "screen/commands/command.h"

namespace tq::screen {

void command_close(screen_model& screen, std::string_view, command_result&) { screen.close(); }

} // namespace tq::screen
