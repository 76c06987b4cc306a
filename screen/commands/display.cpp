// DISPLAY,field=text; DISPLAY,field,n=text (element n); DISPLAY,array=n (current element).
#include "screen/commands/arguments.h"
#include "screen/commands/command.h"

namespace tq::screen {

// Splits at the first '=', so further ones belong to the value, and then either displays the value
// in one element or, for an array named without an element, takes it as the number of the new
// current element.
void command_display(screen_model& screen, std::string_view arguments, command_result&) {
    std::size_t eq = arguments.find('=');
    if (eq == std::string_view::npos) return;
    std::string_view target = arguments.substr(0, eq), value = arguments.substr(eq + 1);
    std::size_t comma = target.find(',');
    std::string_view name = trimmed(target.substr(0, comma));
    field_ref ref = screen.find_field(name);
    if (!ref) return;
    field& f = *ref.target;
    if (comma != std::string_view::npos) {
        auto n = number_of(target.substr(comma + 1));
        if (n) screen.display(f, *n, value);
        return;
    }
    if (!f.array) {
        screen.display(f, 1, value);
        return;
    }
    // A number outside 1 to count leaves the current element as it was.
    if (auto n = number_of(value); n && *n >= 1 && *n <= f.count) f.current = *n;
}

} // namespace tq::screen
