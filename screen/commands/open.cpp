// OPEN,file[,row,column]: pushes a window holding a form or picture.
#include "screen/commands/command.h"
#include "screen/commands/place.h"

namespace tq::screen {

void command_open(screen_model& screen, std::string_view arguments, command_result&) {
    if (auto p = read_place(arguments, true)) screen.open(p->name, p->row, p->column);
}

} // namespace tq::screen
