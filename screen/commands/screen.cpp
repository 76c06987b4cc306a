// SCREEN: INPUT, INPUT/RC, INPUT/CONTROL, FIRST[,field[,n]], RECOVER,field[,n], XVAR,name,
// CURRENT, SELECT,+|-,names..., COORD,field[,n].
#include <algorithm>

#include "screen/commands/arguments.h"
#include "screen/commands/command.h"
#include "screen/model/library.h"

namespace tq::screen {

namespace {

// Carries out the subcommands of SCREEN, chosen by the first argument: the INPUT forms only note
// the kind of input in the result, FIRST and SELECT change the model, and the others answer with
// reply lines. The helpers that take arguments get the full list, so their operands begin at
// args[1]. Field texts and names are cut to this limit before they are answered.
constexpr std::size_t reply_limit = 79;

std::string limited(std::string_view text) { return std::string(text.substr(0, reply_limit)); }

// Fields are searched before buttons, so a field wins when both have the name; an unknown name
// leaves the cursor where it was.
void first(screen_model& screen, const std::vector<std::string_view>& args) {
    window* w = screen.top();
    if (!w) return;
    if (args.size() < 2 || trimmed(args[1]).empty()) {
        w->cursor = stop{};
        return;
    }
    std::string_view name = trimmed(args[1]);
    for (std::size_t i = 0; i < w->fields.size(); ++i) {
        field& f = w->fields[i];
        if (f.name != name) continue;
        int n = f.array ? f.current : 1;
        // A missing or out-of-range element number falls back to the current element, or to 1 for
        // a field that is no array.
        if (args.size() > 2)
            if (auto e = number_of(args[2]); e && *e >= 1 && *e <= f.count) n = *e;
        if (f.array) f.current = n;
        // A stop holds a field index, an element and a button index; the index that does not apply
        // is -1.
        w->cursor = stop{static_cast<int>(i), n, -1};
        return;
    }
    for (std::size_t i = 0; i < w->buttons.size(); ++i)
        if (w->buttons[i].name == name) {
            w->cursor = stop{-1, 1, static_cast<int>(i)};
            return;
        }
}

// Each path answers exactly one line, empty for an unknown field or element, so the program gets
// its reply in any case.
void recover(screen_model& screen, const std::vector<std::string_view>& args, command_result& result) {
    field_ref ref = args.size() > 1 ? screen.find_field(trimmed(args[1])) : field_ref{};
    if (!ref) {
        result.answer("");
        return;
    }
    const field& f = *ref.target;
    if (args.size() > 2) {
        auto n = number_of(args[2]);
        result.answer(n && *n >= 1 && *n <= f.count ? limited(f.values[std::size_t(*n)]) : "");
    } else if (f.array) {
        // An array named without an element answers the number of its current element, not a text.
        result.answer(std::to_string(f.current));
    } else {
        result.answer(limited(f.values[1]));
    }
}

// Answers the element count of a field, 1 for a button and 0 for an unknown or empty name.
void xvar(screen_model& screen, const std::vector<std::string_view>& args, command_result& result) {
    std::string_view name = args.size() > 1 ? trimmed(args[1]) : std::string_view();
    if (field_ref ref = screen.find_field(name)) result.answer(std::to_string(ref.target->count));
    else if (!name.empty() && screen.find_button(name)) result.answer("1");
    else result.answer("0");
}

// Gives two lines even without a window: the name input ended on, then that field's current
// element, or 0 when the name is no field of the top window.
void current(screen_model& screen, command_result& result) {
    window* w = screen.top();
    std::string name = w ? w->ended_on : std::string();
    result.answer(limited(name));
    field* f = w ? w->find_field(name) : nullptr;
    result.answer(std::to_string(f ? f->current : 0));
}

// Names are handled one by one, so an unknown name is skipped and the rest still take effect.
void select(screen_model& screen, const std::vector<std::string_view>& args) {
    if (args.size() < 3) return;
    std::string_view sign = trimmed(args[1]);
    if (sign != "+" && sign != "-") return;
    bool on = sign == "+";
    for (std::size_t i = 2; i < args.size(); ++i) {
        std::string_view name = trimmed(args[i]);
        if (field_ref ref = screen.find_field(name)) ref.target->enabled = on;
        else if (button* b = screen.find_button(name)) b->enabled = on;
    }
}

void coord(screen_model& screen, const std::vector<std::string_view>& args, command_result& result) {
    std::string_view name = args.size() > 1 ? trimmed(args[1]) : std::string_view();
    if (field_ref ref = screen.find_field(name)) {
        const field& f = *ref.target;
        int n = 1;
        if (args.size() > 2) {
            auto e = number_of(args[2]);
            // Unlike FIRST, a bad element number gets an empty reply here instead of a fallback.
            if (!e || *e < 1 || *e > f.count) {
                result.answer("");
                return;
            }
            n = *e;
        }
        result.answer(std::to_string(f.element_row(n)) + "," + std::to_string(f.element_column(n)));
    } else if (button* b = name.empty() ? nullptr : screen.find_button(name)) {
        result.answer(std::to_string(b->place.row) + "," + std::to_string(b->place.column));
    } else {
        result.answer("");
    }
}

} // namespace

void command_screen(screen_model& screen, std::string_view arguments, command_result& result) {
    auto args = split_commas(arguments);
    std::string what = upper(trimmed(args[0]));
    if (what == "INPUT") result.input = input_kind::plain;
    else if (what == "INPUT/RC") result.input = input_kind::rc;
    else if (what == "INPUT/CONTROL") result.input = input_kind::control;
    else if (what == "FIRST") first(screen, args);
    else if (what == "RECOVER") recover(screen, args, result);
    else if (what == "XVAR") xvar(screen, args, result);
    else if (what == "CURRENT") current(screen, result);
    else if (what == "SELECT") select(screen, args);
    else if (what == "COORD") coord(screen, args, result);
}

} // namespace tq::screen
