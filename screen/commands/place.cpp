// Reading "file[,row,column]".
#include "screen/commands/place.h"

#include "screen/commands/arguments.h"
#include "screen/model/grid.h"

namespace tq::screen {

// Accepts a name alone, if the caller allows it, or all three parts, so a caller gets a complete
// place or nullopt. The name is a view into the arguments and must not outlive them.
std::optional<named_place> read_place(std::string_view arguments, bool optional_place) {
    auto args = split_commas(arguments);
    named_place p;
    p.name = trimmed(args[0]);
    if (p.name.empty()) return std::nullopt;
    if (args.size() == 1 && optional_place) return p;
    if (args.size() != 3) return std::nullopt;
    auto row = number_of(args[1]), column = number_of(args[2], true);
    if (!row || !column || !grid::on_screen(*row, *column)) return std::nullopt;
    p.row = *row;
    p.column = *column;
    return p;
}

} // namespace tq::screen
