// MODE,16 / 6 / 3: sets the display mode, which clears the screen.
#include "platform/protocol.h"
#include "screen/commands/arguments.h"
#include "screen/commands/command.h"

namespace tq::screen {

void command_mode(screen_model& screen, std::string_view arguments, command_result& result) {
    namespace modes = protocol::video_mode;
    auto mode = number_of(arguments);
    if (!mode || (*mode != modes::text && *mode != modes::cga && *mode != modes::ega)) return;
    screen.reset();
    screen.set_video_mode(*mode);
    result.mode_changed = true;
}

} // namespace tq::screen
