// The study guide editor's text window, drawn cell by cell through the device: each cell
// of a window line shows its character in colour 14 (a zero past the end of the line), and
// the caret is an underscore drawn exclusive-or, so that drawing it again removes it.
#pragma once

#include <vector>

#include "manager/study_text.h"

namespace tq {

class study_window {
public:
    /// The window's first cell is at column `left`, row `top` (counted from 1).
    study_window(int left, int top);
    /// Draws every cell of the window.
    void draw_all(const study_text& text);
    /// Draws the cells whose character changed since they were last drawn.
    void draw_changes(const study_text& text);
    /// Draws the character under the cursor again.
    void redraw_cursor_cell(const study_text& text);
    /// Draws the caret at the cursor; a second call at the same place removes it.
    void toggle_caret(const study_text& text);

private:
    void draw_cell(int row, int column, unsigned char character);

    int left_, top_;
    int width_ = 0;
    std::vector<unsigned char> shown_; // what each cell shows, row by row
};

} // namespace tq
