// SCREEN: INPUT, INPUT/RC, INPUT/CONTROL, FIRST[,field[,n]], RECOVER,field[,n], XVAR,name,
// CURRENT, SELECT,+|-,names..., COORD,field[,n].
#include <algorithm>

#include "screen/commands/arguments.h"
#include "screen/commands/command.h"
#include "screen/model/library.h"
#include "screen/model/stops.h"
#include "text/text_case.h"

namespace tq::screen {

namespace {

// Answers questions about fields and buttons, moves the cursor and switches stops on or off.
// command_screen picks a helper by the first word and hands it the whole argument list, so a
// helper's own arguments start at index 1. The INPUT words only set result.input and leave running
// the input to the caller. The helpers share the window's cursor, ended_on and each array's
// current element: first and select write the cursor, and current reports ended_on.
constexpr std::size_t reply_limit = 79;

std::string limited(std::string_view text) { return std::string(text.substr(0, reply_limit)); }

// Looks among the top window's fields, then among its buttons, so a field wins over a button of
// the same name. An unknown name leaves the cursor where it was.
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
        // An array keeps its current element unless n is in range: with current 3 and count 5, n =
        // 9 lands on 3, while n = 4 lands on 4 and makes it current.
        int n = f.array ? f.current : 1;
        if (args.size() > 2)
            if (auto e = number_of(args[2]); e && *e >= 1 && *e <= f.count) n = *e;
        if (f.array) f.current = n;
        w->cursor = stop{static_cast<int>(i), n, -1};
        return;
    }
    for (std::size_t i = 0; i < w->buttons.size(); ++i)
        if (w->buttons[i].name == name) {
            w->cursor = stop{-1, 1, static_cast<int>(i)};
            return;
        }
}

// Every path answers exactly one line, so the program gets its reply even for an unknown field or
// a bad n.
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
        // An array named without n answers the number of its current element, not that element's
        // text.
        result.answer(std::to_string(f.current));
    } else {
        result.answer(limited(f.values[1]));
    }
}

// Answers the element count for a field, 1 for a button and 0 for an unknown name, so the reply
// also tells whether the name exists.
void xvar(screen_model& screen, const std::vector<std::string_view>& args, command_result& result) {
    std::string_view name = args.size() > 1 ? trimmed(args[1]) : std::string_view();
    if (field_ref ref = screen.find_field(name)) result.answer(std::to_string(ref.target->count));
    else if (!name.empty() && screen.find_button(name)) result.answer("1");
    else result.answer("0");
}

// Replies with two lines in a fixed order, the name and then the element number. The number is 0
// when there is no window or the name is not a field of it, as with a button.
void current(screen_model& screen, command_result& result) {
    window* w = screen.top();
    std::string name = w ? w->ended_on : std::string();
    result.answer(limited(name));
    field* f = w ? w->find_field(name) : nullptr;
    result.answer(std::to_string(f ? f->current : 0));
}

// A field with off colours is drawn in them while switched off, in its own when back on.
void switch_field(screen_model& screen, field& f, bool on) {
    // Switching a field to the state it already has ends here, which spares redrawing its elements
    // when a program repeats a SELECT.
    if (f.enabled == on) return;
    f.enabled = on;
    if (!f.off_attribute) return;
    for (int n = 1; n <= f.count; ++n) {
        f.drawn_attribute[std::size_t(n)] = f.shown_attribute(std::nullopt);
        screen.draw_element(f, n, false);
    }
}

void select(screen_model& screen, const std::vector<std::string_view>& args) {
    if (args.size() < 3) return;
    std::string_view sign = trimmed(args[1]);
    if (sign != "+" && sign != "-") return;
    bool on = sign == "+";
    for (std::size_t i = 2; i < args.size(); ++i) {
        std::string_view name = trimmed(args[i]);
        if (field_ref ref = screen.find_field(name)) switch_field(screen, *ref.target, on);
        else if (button* b = screen.find_button(name)) b->enabled = on;
    }
    // A cursor left on a stop now switched off goes on the way it was going (Tab from a
    // field to the next, which the program then switches off, lands on the one after), and
    // "SCREEN,CURRENT" names where it is.
    window* w = screen.top();
    if (!w || (w->cursor.field < 0 && w->cursor.button < 0)) return;
    const stop moved = stop_from(*w, w->cursor, w->heading, screen.vertical);
    // ended_on is rewritten only when the cursor really moved; otherwise it still names the stop
    // it held before.
    if (moved == w->cursor) return;
    w->cursor = moved;
    if (moved.field >= 0) {
        field& f = w->fields[std::size_t(moved.field)];
        // Makes the element under the cursor current, so that the number CURRENT answers agrees
        // with the name set below.
        if (f.array) f.current = moved.element;
        w->ended_on = f.name;
    } else if (moved.button >= 0) {
        w->ended_on = w->buttons[std::size_t(moved.button)].name;
    }
}

// Without n the place is that of element 1, not of the array's current element. An n out of range
// or an unknown name gets an empty line.
void coord(screen_model& screen, const std::vector<std::string_view>& args, command_result& result) {
    std::string_view name = args.size() > 1 ? trimmed(args[1]) : std::string_view();
    if (field_ref ref = screen.find_field(name)) {
        const field& f = *ref.target;
        int n = 1;
        if (args.size() > 2) {
            auto e = number_of(args[2]);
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
    std::string what = upper_ascii(trimmed(args[0]));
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
