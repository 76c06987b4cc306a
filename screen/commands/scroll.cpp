// SCROLL,UP|DOWN,array,n: moves the elements' texts up or down by n, emptying the rest.
#include "screen/commands/arguments.h"
#include "screen/commands/command.h"
#include "screen/model/library.h"
#include "text/text_case.h"

namespace tq::screen {

// Refills each element from the one n places away and redraws it, carrying its drawn attribute
// along with its text. Elements with no source inside the array take the field's own attribute.
void command_scroll(screen_model& screen, std::string_view arguments, command_result&) {
    auto args = split_commas(arguments);
    if (args.size() != 3) return;
    std::string direction = upper_ascii(trimmed(args[0]));
    field_ref ref = screen.find_field(trimmed(args[1]));
    auto n = number_of(args[2]);
    if (!ref || !n || *n < 1 || (direction != "UP" && direction != "DOWN")) return;
    field& f = *ref.target;
    int count = f.count, by = *n;
    // The loop overwrites elements in ascending order; without these copies, DOWN by 1 would
    // spread the emptied element 1 over the whole array.
    std::vector<std::string> values(f.values);
    std::vector<unsigned char> attrs(f.drawn_attribute);
    for (int e = 1; e <= count; ++e) {
        // UP by 2 with 5 elements moves 3, 4 and 5 into 1, 2 and 3, and empties 4 and 5.
        int from = direction == "UP" ? e + by : e - by;
        bool inside = from >= 1 && from <= count;
        f.values[std::size_t(e)] = inside ? values[std::size_t(from)] : std::string();
        f.drawn_attribute[std::size_t(e)] = inside ? attrs[std::size_t(from)] : f.attribute;
        screen.draw_element(f, e, false);
    }
}

} // namespace tq::screen
