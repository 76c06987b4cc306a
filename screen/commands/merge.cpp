// MERGE,file,row,column: adds a form or draws a picture into the top window.
#include "screen/commands/command.h"
#include "screen/commands/place.h"

namespace tq::screen {

void command_merge(screen_model& screen, std::string_view arguments, command_result&) {
    if (auto p = read_place(arguments, false)) screen.merge(p->name, p->row, p->column);
}

} // namespace tq::screen
