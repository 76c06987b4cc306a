// The screen as text for assistive technology: the page keeps it beside the canvas, off the
// visual page, so that a screen reader reads the screen's 25 rows and hears what changed.
// It is built from the model, never guessed from pixels.
//
// The page gets it as a text message after the frame it belongs to (JSON):
//   {"view":{"rows":[[ROW,"TEXT"],...],"say":["TEXT",...],"inputs":[[ROW,COLUMN,WIDTH,MASKED],...]}}
// "rows" holds the rows (0-24) whose text changed, all 25 at first; "say" what a polite live
// region announces; "inputs" the input fields of the top window (1-based cells; MASKED 1 for
// a password), where a tap raises the soft keyboard, sent when they changed. A key is left
// out when it has nothing new.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "screen/model/screen_model.h"

namespace tq::screen::web {

struct text_view {
    /// The shown rows in UTF-8 (code page 437 as Unicode), box drawing and block graphics
    /// read as spaces, trailing spaces removed.
    std::array<std::string, rows> lines;
    /// What the input cursor is on, as it is said ("" when nothing): a list row or a
    /// button by its text, an input field with its content; a masked field by its length only.
    std::string focus;
    /// The cells of that field element or button (height 0 when none); `focus_input` when
    /// it is an input field, whose own changes are the student's typing and are not said.
    area focus_place;
    bool focus_input = false;
    /// The input field elements of the top window that take the cursor.
    struct input_place {
        area place;
        bool masked = false;
        bool operator==(const input_place&) const = default;
    };
    std::vector<input_place> inputs;
    /// The window stack, bottom first: a window is known by its name and place.
    struct shown_window {
        std::string name;
        area place;
        bool operator==(const shown_window&) const = default;
    };
    std::vector<shown_window> windows;
};

/// The text view of the screen as shown (the caller lays a notice over it first).
text_view view_of(const screen_model& screen);

/// What changed from `before` to `now`, to be said in order: the texts that are new on the
/// screen (a row's text parted where three or more spaces stand, each new part once), then
/// the focus when it moved or, outside input fields, its text changed. When windows opened,
/// only their texts and the message line count as new (not the rest of the rows they cut
/// into); when windows only closed, not what they uncovered.
std::vector<std::string> announcement(const text_view& before, const text_view& now);

/// Keeps the last view sent and makes the message that brings the page's up to date.
class text_view_encoder {
public:
    /// The message for `now`, empty when nothing changed.
    std::string encode(text_view now);

private:
    text_view last_;
    bool sent_ = false;
};

} // namespace tq::screen::web
