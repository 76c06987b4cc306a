// The input loop: cursor movement over the stops of the top window, field editing, key
// actions, control names and clicks.
#include "screen/model/input.h"

#include <algorithm>

#include "screen/model/stops.h"

namespace tq::screen {

namespace {

// Runs input on the top window: the constructor picks the starting stop, then key and click take
// events and return a reply when input ends, or nullopt while it goes on. Keys go to buttons, key
// actions, text editing or movement, in that order; step chooses the next stop and move_to goes
// there. cursor_ says which field element or button is current and edit_pos_ where typing goes in
// its text. Both must be set before show_cursor draws them, and the old place must be redrawn
// before cursor_ changes. Replies pass through finish, which stores the position in the window.
bool is_array_stop(const window& w, const stop& s) {
    return s.field >= 0 && w.fields[std::size_t(s.field)].array;
}

// Whether typing on past the end of an element carries on into the next one.
bool flows_on(const field& f, int element) { return f.wrap && element < f.count; }

// The last place the cursor can stand in an element: its last cell, or just past it where
// typing flows on to the next element.
int last_place(const field& f, int element) { return flows_on(f, element) ? f.width : f.width - 1; }

// Where editing goes on in an element: after its last character that shows.
int text_end(const field& f, int element) {
    const std::string& text = f.values[std::size_t(element)];
    std::size_t used = text.find_last_not_of(" \xFF");
    return used == std::string::npos ? 0 : std::min(static_cast<int>(used) + 1, last_place(f, element));
}

// The element a paragraph's text ends in (its first when it holds none): where the cursor
// comes back into it.
int paragraph_end(const field& f) {
    int n = f.count;
    while (n > 1 && text_end(f, n) == 0) --n;
    return n;
}

} // namespace

input_loop::input_loop(screen_model& screen, input_kind kind) : screen_(screen), kind_(kind) {
    window_ = screen_.top();
    if (!window_) return;
    stop start = window_->cursor;
    if (start.field >= 0 && start.field < static_cast<int>(window_->fields.size())) {
        const field& f = window_->fields[std::size_t(start.field)];
        if (f.array) start.element = std::clamp(f.current, 1, f.count);
    }
    // Input may also start on a hot spot ("SCREEN,FIRST,ICO_GREAT"): the cursor rests there,
    // showing nothing, until a key moves it or Enter presses it.
    bool resting = start.field < 0 && start.button >= 0 &&
                   start.button < static_cast<int>(window_->buttons.size()) &&
                   window_->buttons[std::size_t(start.button)].enabled;
    // A stop switched off since (the wrong answers of a typed answer, say) is passed over
    // the way the cursor was going.
    if (!resting) start = stop_from(*window_, start, window_->heading, screen_.vertical);
    cursor_ = start;
    if (field* f = current_field(); f && f->mode == field_mode::input) {
        edit_pos_ = text_end(*f, cursor_.element);
    }
    if (field* f = current_field(); f && f->array) f->current = cursor_.element;
    show_cursor(true);
}

// Null when there is no window or the cursor is on a button. The pointer leads into the window's
// own fields.
field* input_loop::current_field() {
    if (!window_ || cursor_.field < 0 || cursor_.field >= static_cast<int>(window_->fields.size()))
        return nullptr;
    return &window_->fields[std::size_t(cursor_.field)];
}

std::vector<stop> input_loop::stops() const {
    return window_ ? cursor_stops(*window_, screen_.vertical) : std::vector<stop>{};
}

void input_loop::show_cursor(bool on) {
    screen_.caret_row = 0;
    screen_.focus.reset();
    if (!window_) return;
    if (on) screen_.focus = cursor_;
    if (cursor_.button >= 0 && cursor_.button < static_cast<int>(window_->buttons.size())) {
        screen_.draw_button(window_->buttons[std::size_t(cursor_.button)], on);
        return;
    }
    field* f = current_field();
    if (!f) return;
    screen_.draw_element(*f, cursor_.element, on);
    if (on && f->mode == field_mode::input) {
        screen_.caret_row = f->element_row(cursor_.element);
        screen_.caret_column = f->element_column(cursor_.element) + edit_pos_;
    }
}

std::optional<std::string> input_loop::finish(std::string reply) {
    show_cursor(false);
    if (window_) {
        // The next input loop on this window starts from this position.
        window_->cursor = cursor_;
        if (field* f = current_field()) window_->ended_on = f->name;
        else if (cursor_.button >= 0) window_->ended_on = window_->buttons[std::size_t(cursor_.button)].name;
    }
    return reply;
}

std::optional<std::string> input_loop::move_to(stop s, bool user_move) {
    if (!window_ || s == cursor_) return std::nullopt;
    std::string left_control, entered_control;
    field* old_field = current_field();
    if (old_field) left_control = old_field->control;
    show_cursor(false);
    int old_field_index = cursor_.field;
    cursor_ = s;
    field* f = current_field();
    if (f) {
        if (f->array) f->current = s.element;
        entered_control = f->control;
        edit_pos_ = 0;
        if (f->mode == field_mode::input) edit_pos_ = text_end(*f, s.element);
    }
    show_cursor(true);
    if (kind_ == input_kind::control && user_move && old_field_index != cursor_.field) {
        if (!left_control.empty()) return finish(left_control);
        if (!entered_control.empty()) return finish(entered_control);
    }
    return std::nullopt;
}

std::optional<std::string> input_loop::step(int direction, bool by_element, bool ends_array) {
    if (!window_) return std::nullopt;
    auto all = stops();
    if (all.empty()) return std::nullopt;
    window_->heading = direction;
    if (field* f = current_field(); f && f->array && by_element) {
        int n = cursor_.element + direction;
        if (n >= 1 && n <= f->count) return move_to(stop{cursor_.field, n, -1}, true);
        if (ends_array || f->mode == field_mode::select) return finish(direction < 0 ? "*U*" : "*D*");
    }
    // The next or previous field or button. An array is one stop, in the place of its first
    // element, so that the buttons beside its rows (scroll arrows) do not split it and every
    // stop after it is reached.
    std::vector<stop> order;
    for (const stop& s : all) {
        bool seen = is_array_stop(*window_, s) &&
                    std::any_of(order.begin(), order.end(), [&](const stop& o) { return o.field == s.field; });
        if (!seen) order.push_back(s);
    }
    auto here = std::find_if(order.begin(), order.end(), [&](const stop& o) {
        return cursor_.field >= 0 ? o.field == cursor_.field : o == cursor_;
    });
    if (here == order.end()) return move_to(direction > 0 ? order.front() : order.back(), true);
    std::size_t i = static_cast<std::size_t>(here - order.begin());
    i = direction > 0 ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
    const stop& s = order[i];
    if (s.field >= 0 && s.field == cursor_.field) return std::nullopt; // the only stop
    if (is_array_stop(*window_, s)) {
        // The lines of an input array are entered at the first going on, the last going
        // back (a paragraph's at the end of its text); a list at the row it was left on.
        const field& f = window_->fields[std::size_t(s.field)];
        const int element = f.mode != field_mode::input ? std::clamp(f.current, 1, f.count)
                            : direction > 0             ? 1
                            : f.wrap                    ? paragraph_end(f)
                                                        : f.count;
        return move_to(stop{s.field, element, -1}, true);
    }
    return move_to(s, true);
}

std::optional<std::string> input_loop::edit(const key_press& k) {
    field* f = current_field();
    std::string& value = f->values[std::size_t(cursor_.element)];
    if (is_blank_text(value) && k.name != "INS") value.clear(); // the blank text holds nothing
    int width = f->width;
    auto redraw = [&]() -> std::optional<std::string> {
        f->drawn_attribute[std::size_t(cursor_.element)] = f->attribute;
        show_cursor(true);
        return std::nullopt;
    };
    const int last = last_place(*f, cursor_.element);
    if (k.name.empty()) {
        char ch = static_cast<char>(k.character);
        const std::vector<std::string> before = f->values;
        // A wrap array is one text: typing inserts there, and Insert switches to overwriting.
        if (insert_ != f->wrap) {
            if (static_cast<int>(value.size()) >= width && !flows_on(*f, cursor_.element)) return std::nullopt;
            if (static_cast<int>(value.size()) < edit_pos_) value.resize(std::size_t(edit_pos_), ' ');
            value.insert(value.begin() + edit_pos_, ch);
        } else {
            if (static_cast<int>(value.size()) <= edit_pos_) value.resize(std::size_t(edit_pos_) + 1, ' ');
            value[std::size_t(edit_pos_)] = ch;
        }
        ++edit_pos_;
        if (static_cast<int>(value.size()) <= width) {
            edit_pos_ = std::min(edit_pos_, last);
            return redraw();
        }
        if (!flow_on(*f)) { // the last element is full: nothing is typed
            f->values = before;
            --edit_pos_;
            return std::nullopt;
        }
        for (int n = 1; n <= f->count; ++n) {
            f->drawn_attribute[std::size_t(n)] = f->attribute;
            screen_.draw_element(*f, n, false);
        }
        show_cursor(true);
        return std::nullopt;
    }
    if (k.name == "BKS" && edit_pos_ == 0 && f->wrap && cursor_.element > 1) {
        // Back from the start of an element to the end of the one before.
        show_cursor(false);
        cursor_.element = f->current = cursor_.element - 1;
        edit_pos_ = text_end(*f, cursor_.element);
        show_cursor(true);
        return std::nullopt;
    }
    if (k.name == "BKS") {
        if (edit_pos_ == 0) return std::nullopt;
        --edit_pos_;
        if (edit_pos_ < static_cast<int>(value.size())) value.erase(std::size_t(edit_pos_), 1);
        return redraw();
    }
    if (k.name == "DEL") {
        if (edit_pos_ < static_cast<int>(value.size())) value.erase(std::size_t(edit_pos_), 1);
        return redraw();
    }
    if (k.name == "LEA") {
        if (edit_pos_ > 0) --edit_pos_;
        return redraw();
    }
    if (k.name == "RIA") {
        if (edit_pos_ < last) ++edit_pos_;
        return redraw();
    }
    if (k.name == "HOM") {
        edit_pos_ = 0;
        return redraw();
    }
    if (k.name == "END") {
        edit_pos_ = text_end(*f, cursor_.element);
        return redraw();
    }
    if (k.name == "INS") insert_ = !insert_;
    return std::nullopt;
}

bool input_loop::flow_on(field& f) {
    const std::size_t width = std::size_t(f.width);
    for (int n = cursor_.element;; ++n) {
        std::string& text = f.values[std::size_t(n)];
        if (text.size() <= width) return true;
        if (n == f.count) return false;
        // Break after the last space that fits; a space just past the end is the break.
        const std::size_t space = text.rfind(' ', width);
        const std::size_t cut = space != std::string::npos && space > 0 ? space + 1 : width;
        std::string carried = text.substr(cut);
        text.resize(std::min(cut, width));
        std::string& next = f.values[std::size_t(n) + 1];
        const std::size_t used = next.find_last_not_of(" \xFF");
        const std::string rest = used == std::string::npos ? std::string() : next.substr(0, used + 1);
        if (!carried.empty() && !rest.empty() && carried.back() != ' ') carried += ' ';
        next = carried + rest;
        if (cursor_.element == n && edit_pos_ >= static_cast<int>(cut)) {
            show_cursor(false);
            cursor_.element = f.current = n + 1;
            edit_pos_ -= static_cast<int>(cut);
        }
    }
}

std::optional<std::string> input_loop::key(const key_press& k) {
    // Without a window, or on one that nothing could end (no button that is switched on, no
    // key that ends input), Enter and Escape end input, so that the user is never stuck.
    auto switched_on = [](const button& b) { return b.enabled; };
    auto ends_input = [this](const key_action& a) {
        char action = window_->action_of(a.key);
        return action == 'A' || action == 'V';
    };
    bool can_end = window_ && (std::any_of(window_->buttons.begin(), window_->buttons.end(), switched_on) ||
                               std::any_of(window_->keys.begin(), window_->keys.end(), ends_input));
    if (!can_end) {
        if (k.name == "RET" || k.name == "ESC") return finish(k.name);
        if (!window_) return std::nullopt;
    }
    std::string label = key_label(k);
    field* f = current_field();
    bool editing = f && f->mode == field_mode::input;
    bool plain_character = k.name.empty();
    // Keys that a button of the window answers to.
    if (!(editing && plain_character)) {
        for (const auto& b : window_->buttons)
            if (b.enabled && std::find(b.keys.begin(), b.keys.end(), label) != b.keys.end())
                return finish(b.reply);
    }
    // Enter on a button presses it, whatever action Enter has.
    if (k.name == "RET" && cursor_.button >= 0) return finish(window_->buttons[std::size_t(cursor_.button)].reply);
    char action = window_->action_of(label);
    // A wrap array is one text: Tab, Shift+Tab and Enter go from it as from one field, where
    // the arrows move between its lines.
    const bool by_line = !(f && f->wrap && (k.name == "TAB" || k.name == "BAT" || k.name == "RET"));
    switch (action) {
    case 'A':
    case 'V': return finish(label);
    case 'P': return step(-1, by_line, false);
    case 'N': return step(+1, by_line, false);
    case 'U': return step(-1, true, true);
    case 'D': return step(+1, true, true);
    default: break;
    }
    if (editing && (plain_character ? k.character >= 32 && k.character != 0xFF : true)) {
        static const std::string_view editing_keys[] = {"BKS", "DEL", "LEA", "RIA", "HOM", "END", "INS"};
        if (plain_character || std::find(std::begin(editing_keys), std::end(editing_keys), k.name) !=
                                   std::end(editing_keys))
            return edit(k);
    }
    if (k.name == "RET") return step(+1, false, false);
    if (k.name == "TAB") return step(+1, false, false);
    if (k.name == "BAT") return step(-1, false, false);
    if (k.name == "DNA" || k.name == "RIA") return step(+1, true, false);
    if (k.name == "UPA" || k.name == "LEA") return step(-1, true, false);
    return std::nullopt;
}

std::optional<std::string> input_loop::click(int row, int column, bool double_click) {
    if (!window_) return std::nullopt;
    // Buttons are tried before fields, and both from last to first, so where two overlap the later
    // one gets the click.
    for (std::size_t i = window_->buttons.size(); i-- > 0;) {
        const button& b = window_->buttons[i];
        if (b.enabled && b.place.contains(row, column)) {
            // A hot spot ends input but leaves the cursor where it was.
            if (b.takes_cursor()) {
                show_cursor(false);
                cursor_ = stop{-1, 1, static_cast<int>(i)};
            }
            return finish(b.reply);
        }
    }
    for (std::size_t i = window_->fields.size(); i-- > 0;) {
        field& f = window_->fields[i];
        int n = f.element_at(row, column);
        if (!n || !f.enabled) continue;
        // A tracked array answers a click in any mode, even show, with its own name as the reply
        // and the clicked element in current.
        if (f.track) {
            show_cursor(false);
            f.current = n;
            auto all = stops();
            stop s{static_cast<int>(i), n, -1};
            // The cursor follows only if the element is a stop; on a show array it stays where it
            // was.
            if (std::find(all.begin(), all.end(), s) != all.end()) cursor_ = s;
            auto reply = finish(f.name);
            // finish records the field under the cursor, which may be another one, so the clicked
            // field is written over it.
            window_->ended_on = f.name;
            return reply;
        }
        if (!f.takes_cursor()) continue;
        if (auto reply = move_to(stop{static_cast<int>(i), n, -1}, true)) return reply;
        // Goes through key so that Enter's buttons and actions on this window apply to the double
        // click too.
        if (double_click && screen_.double_click_is_return) return key(key_press{"RET", 0});
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tq::screen
