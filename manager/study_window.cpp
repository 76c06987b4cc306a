// Drawing the study text window through the device's character cell writes.
#include "manager/study_window.h"

#include "platform/machine.h"

namespace tq {

namespace {

constexpr unsigned char text_colour = 14;
constexpr unsigned char caret_character = '_';
constexpr unsigned char caret_colour = 0x8D; // exclusive-or in colour 13

// Character j (1-based) of window row i: a zero past the end of its line or of the buffer.
unsigned char character_at(const study_text& text, int i, int j) {
    const int index = text.top() + i - 1;
    if (index < 0 || index >= study_buffer_lines) return 0;
    const std::string& line = text.lines[std::size_t(index)];
    return j <= static_cast<int>(line.size()) ? static_cast<unsigned char>(line[std::size_t(j) - 1]) : 0;
}

} // namespace

study_window::study_window(int left, int top) : left_(left), top_(top) {}

void study_window::draw_cell(int row, int column, unsigned char character) {
    // Row by row from 1-based positions: at width 40, row 2, column 3 is entry 42.
    shown_[std::size_t(row - 1) * std::size_t(width_) + std::size_t(column - 1)] = character;
    dev().write_cell(top_ + row - 1, left_ + column - 1, character, text_colour);
}

// Must run before the other drawing methods, since it sets the width and sizes the record they
// index.
void study_window::draw_all(const study_text& text) {
    width_ = text.width;
    shown_.assign(std::size_t(text.width) * std::size_t(text.height), 0);
    for (int i = 1; i <= text.height; ++i)
        for (int j = 1; j <= text.width; ++j) draw_cell(i, j, character_at(text, i, j));
}

// Compares against the recorded characters, so scrolling rewrites just the cells that differ.
void study_window::draw_changes(const study_text& text) {
    for (int i = 1; i <= text.height; ++i)
        for (int j = 1; j <= text.width; ++j) {
            const unsigned char c = character_at(text, i, j);
            if (shown_[std::size_t(i - 1) * std::size_t(width_) + std::size_t(j - 1)] != c)
                draw_cell(i, j, c);
        }
}

// Writes even when the record already matches, giving the caret a freshly drawn cell to combine
// with.
void study_window::redraw_cursor_cell(const study_text& text) {
    draw_cell(text.row, text.column, character_at(text, text.row, text.column));
}

// A second call at the same row and column restores the cell, so the caret must be removed before
// a key moves the cursor. The record is left untouched.
void study_window::toggle_caret(const study_text& text) {
    dev().write_cell(top_ + text.row - 1, left_ + text.column - 1, caret_character, caret_colour);
}

} // namespace tq
