// BEEP: a short sound from the front end.
#include "screen/commands/command.h"

namespace tq::screen {

void command_beep(screen_model&, std::string_view, command_result& result) { result.beep = true; }

} // namespace tq::screen
