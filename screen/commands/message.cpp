// MESSAGE[,text]: shows the text on the message line (row 25); no text clears it.
#include "screen/commands/command.h"

namespace tq::screen {

void command_message(screen_model& screen, std::string_view arguments, command_result&) {
    screen.message = std::string(arguments.substr(0, columns));
    screen.message_shown_attribute = screen.message_attribute;
    screen.changed = true;
}

} // namespace tq::screen
