// OPEN,file[,row,column]: pushes a window holding a form or picture.
#include "screen/commands/command.h"
#include "screen/commands/place.h"

namespace tq::screen {

void command_open(screen_model& screen, std::string_view arguments, command_result&) {
    // A malformed OPEN still opens an (empty) window, so that its CLOSE pairs with it.
    auto p = read_place(arguments, true);
    screen.open(p ? p->name : std::string_view(), p ? p->row : 1, p ? p->column : 1);
}

} // namespace tq::screen
