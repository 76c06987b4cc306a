// The escape sequences of the cursor, editing and function keys, known whatever the
// terminal's terminfo entry says.
#pragma once

#include <span>

namespace tq::screen::term {

/// One key's sequence after the Escape that begins it, and the ncurses key code it stands for.
struct key_sequence {
    const char* after_escape;
    int code;
};

/// What xterm, rxvt, the Linux console, VT terminals and the emulators that copy them send
/// for the arrows (in both cursor-key forms, "ESC [ A" and "ESC O A"), Home, End, Page Up,
/// Page Down, Insert, Delete, Shift+Tab, keypad Enter and F1 to F10.
std::span<const key_sequence> known_key_sequences();

/// Teaches the current ncurses screen every known sequence, so that a terminal sending a form
/// its terminfo entry does not name (the cursor keys outside application mode, as the Linux
/// console and many serial and web terminals send them) still gives the key, not Escape
/// followed by characters. Call after keypad() is on.
void learn_key_sequences();

} // namespace tq::screen::term
