// Browser keyboard and mouse events as the screen manager's events: the page sends what the
// browser reported (KeyboardEvent.key and .code with the modifiers, mouse positions in
// screen pixels), and these map them to the same key presses and cells as the terminal.
#pragma once

#include <optional>
#include <string_view>

#include "screen/front_end.h"
#include "screen/model/geometry.h"

namespace tq::screen::web {

struct key_modifiers {
    bool alt = false, ctrl = false, shift = false;
};

/// The key for a browser key event: `key` is KeyboardEvent.key ("ArrowUp", "F9", "é"),
/// `code` KeyboardEvent.code ("KeyC"), used for Alt and Ctrl with a letter whatever the
/// layout makes of it. Nothing for keys the programs have no use for (Shift alone, F11)
/// and characters outside code page 437.
std::optional<key_press> browser_key(std::string_view key, std::string_view code, key_modifiers modifiers);

/// A press of the left button at pixel (x, y) of the screen; `count` is the browser's click
/// count (MouseEvent.detail): the second press of a pair is a double click. Nothing off the
/// screen.
std::optional<input_event> browser_click(int x, int y, int count, const geometry& shape);

/// The pointer moved to pixel (x, y); nothing off the screen.
std::optional<input_event> browser_move(int x, int y, const geometry& shape);

/// One message of the page, as the event it stands for: "key\tKEY\tCODE\tMODIFIERS" (the
/// modifiers a subset of "acs": Alt, Ctrl, Shift), "down\tX\tY\tCOUNT" (left button
/// pressed), "move\tX\tY". Nothing for a message that is malformed or means no event.
std::optional<input_event> browser_event(std::string_view message, const geometry& shape);

} // namespace tq::screen::web
