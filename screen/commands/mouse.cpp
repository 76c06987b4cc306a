// MOUSE,YES / MOUSE,NO / MOUSE,DOUBLECLICK=RET.
#include "screen/commands/arguments.h"
#include "screen/commands/command.h"
#include "screen/model/library.h"
#include "text/text_case.h"

namespace tq::screen {

// Sets model flags from one word, compared without regard to case or outer spaces; other words
// change nothing, and no word here turns the double-click flag off again.
void command_mouse(screen_model& screen, std::string_view arguments, command_result&) {
    std::string what = upper_ascii(trimmed(arguments));
    if (what == "YES") screen.mouse_enabled = true;
    else if (what == "NO") screen.mouse_enabled = false;
    else if (what == "DOUBLECLICK=RET") screen.double_click_is_return = true;
}

} // namespace tq::screen
