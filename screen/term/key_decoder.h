// Keys read from a terminal through ncurses, as the screen manager's key presses.
#pragma once

#include <optional>

#include "screen/model/keys.h"

namespace tq::screen::term {

/// The key for what ncurses' get_wch() read: a key code when `function_key` (KEY_UP,
/// KEY_F(9) ...), else a character (Unicode; control codes as they come). Nothing for keys
/// the programs have no use for and characters outside code page 437.
std::optional<key_press> decode_key(int code, bool function_key);

/// The key for Escape followed at once by a character: Alt with that letter ("ALT-C");
/// nothing when the character is no letter (then Escape and the character count apart).
std::optional<key_press> decode_alt(int character);

} // namespace tq::screen::term
