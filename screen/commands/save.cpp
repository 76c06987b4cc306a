// SAVE,r1,c1,r2,c2,name: keeps a copy of a screen area under a name.
#include "screen/commands/arguments.h"
#include "screen/commands/command.h"

namespace tq::screen {

// Checks that all five arguments are there and the corners are in order before the area is clipped
// and saved.
void command_save(screen_model& screen, std::string_view arguments, command_result&) {
    auto args = split_commas(arguments);
    if (args.size() != 5) return;
    auto r1 = number_of(args[0]), c1 = number_of(args[1]), r2 = number_of(args[2]),
         c2 = number_of(args[3]);
    std::string_view name = trimmed(args[4]);
    if (!r1 || !c1 || !r2 || !c2 || name.empty() || *r2 < *r1 || *c2 < *c1) return;
    // Both corners belong to the area, hence the + 1: rows 3 to 5 give a height of 3.
    area a = clip_to_screen({*r1, *c1, *r2 - *r1 + 1, *c2 - *c1 + 1});
    if (a.height == 0) return;
    screen.save_area(a, name);
}

} // namespace tq::screen
