// The study guide editor's text: a buffer of 160 lines, the cursor in the text window, and
// what each key does to them.
#pragma once

#include <string>
#include <vector>

namespace tq {

inline constexpr int study_buffer_lines = 160;

struct study_text {
    study_text(int line_width, int window_height);

    int width;  // characters a line holds
    int height; // lines the window shows
    std::vector<std::string> lines; // study_buffer_lines entries; those from `count` on are empty
    int count = 1;    // lines of the text (1 to 160); line `count` is the one just after it
    int line = 0;     // the cursor's line (0-based, at most count and at most 159)
    int row = 1;      // the cursor's row in the window (1 to height)
    int column = 1;   // the cursor's column (1 to width)
    bool insert = false;

    /// The line shown in the window's first row.
    int top() const { return line - row + 1; }
};

/// What the editor does besides changing the text after a key.
enum class study_request { none, leave, help, panel, beep };

/// Acts on a key: a plain code (8 Backspace, 9 Tab, 13 Enter, 25 Ctrl+Y, 27 Escape, 32 to 254
/// characters) or, when extended, the second code of an extended key. The column is
/// clamped afterwards.
study_request act_on_key(study_text& text, int key, bool extended);

/// What a left click at a pointer position (pixels) asks for.
study_request act_on_click(int x, int y);

} // namespace tq
