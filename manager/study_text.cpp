// Editing the study text: cursor movement, typing, splitting and joining lines. The cursor
// never leaves the buffer and the window never shows a line before line 0 or after line 159.
#include "manager/study_text.h"

#include <algorithm>

#include "platform/protocol.h"

namespace tq {

namespace {

namespace dos = protocol::dos;
constexpr int ctrl_y = 25;

int length(const std::string& s) { return static_cast<int>(s.size()); }

std::string& current(study_text& t) { return t.lines[std::size_t(t.line)]; }

// Removes a line, the lines below moving up; the text keeps at least one line. A line past
// the text is only emptied: it was never counted.
void remove_line(study_text& t, int index) {
    t.lines.erase(t.lines.begin() + index);
    t.lines.emplace_back();
    if (index < t.count && t.count > 1) --t.count;
}

void line_up(study_text& t) {
    if (t.line == 0) return;
    --t.line;
    if (t.row > 1) --t.row; // on the first row the window scrolls with the cursor
}

void line_down(study_text& t) {
    // The line just after the text can be reached, as long as it lies in the buffer.
    if (t.line + 1 > t.count || t.line + 1 >= study_buffer_lines) return;
    ++t.line;
    if (t.row < t.height) ++t.row;
}

// A page key lands at column 1 when the new line is shorter than the cursor's column.
void page_column(study_text& t) {
    if (length(current(t)) < t.column) t.column = 1;
}

void page_up(study_text& t) {
    t.line = t.line < t.height + 2 ? 0 : t.line - (t.height - 1);
    t.row = 1;
    page_column(t);
}

void page_down(study_text& t) {
    t.line = std::min({t.line + t.height - 1, t.count, study_buffer_lines - 1});
    // The window ends at the new line, or starts at line 0 when the text above is shorter
    // than the window.
    t.row = std::min(t.height, t.line + 1);
    page_column(t);
}

// Delete at the end of a line: characters of the next line move up until the line is full.
void join_next(study_text& t) {
    std::string& here = current(t);
    std::string& next = t.lines[std::size_t(t.line) + 1];
    const int moved = std::min(t.width - length(here), length(next));
    here += next.substr(0, std::size_t(moved));
    next.erase(0, std::size_t(moved));
    if (next.empty()) remove_line(t, t.line + 1);
}

void delete_key(study_text& t) {
    std::string& here = current(t);
    if (t.column == length(here) + 1) {
        if (t.line < t.count - 1) join_next(t);
    } else if (t.column <= length(here)) {
        here.erase(std::size_t(t.column) - 1, 1);
    }
}

// Backspace at column 1: as much of this line as fits moves to the end of the previous one.
void join_previous(study_text& t) {
    std::string& above = t.lines[std::size_t(t.line) - 1];
    if (length(above) >= t.width) return;
    std::string& here = current(t);
    t.column = length(above) + 1;
    const int moved = std::min(t.width - length(above), length(here));
    above += here.substr(0, std::size_t(moved));
    here.erase(0, std::size_t(moved));
    if (here.empty()) remove_line(t, t.line);
    line_up(t);
}

void backspace(study_text& t) {
    if (t.column > 1) {
        current(t).erase(std::size_t(t.column) - 2, 1);
        --t.column;
    } else if (t.line > 0) {
        join_previous(t);
    }
}

study_request split_line(study_text& t) {
    // A full buffer has no room for another line: nothing moves, the user hears it.
    if (t.count >= study_buffer_lines || t.line + 1 >= study_buffer_lines) return study_request::beep;
    std::string& here = current(t);
    std::string rest = here.substr(std::size_t(t.column) - 1);
    here.erase(std::size_t(t.column) - 1);
    t.lines.pop_back(); // an empty line past the text
    t.lines.insert(t.lines.begin() + t.line + 1, std::move(rest));
    ++t.count;
    ++t.line;
    if (t.row < t.height) ++t.row;
    t.column = 1;
    return study_request::none;
}

void type_character(study_text& t, char c) {
    std::string& here = current(t);
    const auto at = std::size_t(t.column) - 1;
    if (!t.insert) {
        if (at < here.size()) here[at] = c;
        else here += c;
        ++t.column; // clamped back to the width: the last column keeps being replaced
        return;
    }
    if (length(here) >= t.width) return;
    here.insert(at, 1, c);
    if (t.column < t.width) ++t.column;
}

// The column stays within the line's length + 1 and the width.
void clamp_column(study_text& t) {
    t.column = std::max(1, std::min({t.column, length(current(t)) + 1, t.width}));
}

study_request extended_key(study_text& t, int key) {
    switch (key) {
    case dos::alt_q: return study_request::leave;
    case dos::alt_h: return study_request::help;
    case dos::home: t.column = 1; break;
    case dos::up: line_up(t); break;
    case dos::page_up: page_up(t); break;
    case dos::left: t.column = std::max(1, t.column - 1); break;
    case dos::right: t.column = std::min(t.width, t.column + 1); break;
    case dos::end: t.column = length(current(t)) + 1; break;
    case dos::down: line_down(t); break;
    case dos::page_down: page_down(t); break;
    case dos::insert: t.insert = !t.insert; break;
    case dos::del: delete_key(t); break;
    default: break;
    }
    return study_request::none;
}

study_request plain_key(study_text& t, int key) {
    if (key >= 32 && key <= 254) {
        type_character(t, static_cast<char>(key));
        return study_request::none;
    }
    switch (key) {
    case dos::backspace: backspace(t); break;
    case dos::tab: return study_request::panel;
    case dos::enter: return split_line(t);
    case ctrl_y: remove_line(t, t.line); break;
    default: break;
    }
    return study_request::none;
}

} // namespace

study_text::study_text(int line_width, int window_height)
    : width(line_width), height(window_height), lines(std::size_t(study_buffer_lines)) {}

study_request act_on_key(study_text& text, int key, bool extended) {
    if (key == dos::escape) return study_request::leave;
    const study_request request = extended ? extended_key(text, key) : plain_key(text, key);
    // Text typed on the line just after the last one makes it a line of the text.
    if (text.line == text.count && !current(text).empty()) ++text.count;
    clamp_column(text);
    return request;
}

study_request act_on_click(int x, int y) {
    if (x >= 8 && x <= 40 && y >= 14 && y <= 27) return study_request::help;
    if (x >= 329 && x <= 399 && y >= 309 && y <= 335) return study_request::leave;
    if (x >= 197 && x <= 307 && y >= 245 && y <= 328) return study_request::panel;
    return study_request::none;
}

} // namespace tq
