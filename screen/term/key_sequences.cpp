// The table of key sequences, and teaching it to ncurses.
#include "screen/term/key_sequences.h"

#include <ncurses.h>

#include <array>
#include <string>

namespace tq::screen::term {
namespace {

// The code ncurses gives the marks that begin and end a bracketed paste: no key.
constexpr int paste_mark = KEY_MAX + 1;

constexpr std::array<key_sequence, 41> sequences{{
    // Arrows: "[" outside application mode (ANSI), "O" inside it (and VT100s always).
    {"[A", KEY_UP}, {"[B", KEY_DOWN}, {"[C", KEY_RIGHT}, {"[D", KEY_LEFT},
    {"OA", KEY_UP}, {"OB", KEY_DOWN}, {"OC", KEY_RIGHT}, {"OD", KEY_LEFT},
    // Home and End: xterm in both forms; VT220, the Linux console, screen and tmux ("1~",
    // "4~"); rxvt ("7~", "8~").
    {"[H", KEY_HOME}, {"OH", KEY_HOME}, {"[1~", KEY_HOME}, {"[7~", KEY_HOME},
    {"[F", KEY_END}, {"OF", KEY_END}, {"[4~", KEY_END}, {"[8~", KEY_END},
    {"[2~", KEY_IC}, {"[3~", KEY_DC}, {"[5~", KEY_PPAGE}, {"[6~", KEY_NPAGE},
    {"[Z", KEY_BTAB}, {"OM", KEY_ENTER},
    // F1 to F4: xterm and VT100 ("OP"), rxvt and old xterm ("11~"), the Linux console
    // ("[A", which also has F5 as "[E").
    {"OP", KEY_F(1)}, {"OQ", KEY_F(2)}, {"OR", KEY_F(3)}, {"OS", KEY_F(4)},
    {"[11~", KEY_F(1)}, {"[12~", KEY_F(2)}, {"[13~", KEY_F(3)}, {"[14~", KEY_F(4)},
    {"[[A", KEY_F(1)}, {"[[B", KEY_F(2)}, {"[[C", KEY_F(3)}, {"[[D", KEY_F(4)},
    {"[[E", KEY_F(5)},
    // F5 to F10, the same everywhere.
    {"[15~", KEY_F(5)}, {"[17~", KEY_F(6)}, {"[18~", KEY_F(7)}, {"[19~", KEY_F(8)},
    {"[20~", KEY_F(9)}, {"[21~", KEY_F(10)},
}};

} // namespace

std::span<const key_sequence> known_key_sequences() { return sequences; }

void learn_key_sequences() {
    for (const key_sequence& s : sequences) {
        const std::string bytes = "\x1B" + std::string(s.after_escape);
        // A sequence terminfo already gives this key is left as it is.
        if (key_defined(bytes.c_str()) != s.code) define_key(bytes.c_str(), s.code);
    }
    // The marks around a bracketed paste are read whole, as a code that is no key, so that
    // what is pasted between them is typed and nothing of the marks is.
    define_key("\x1B[200~", paste_mark);
    define_key("\x1B[201~", paste_mark);
}

} // namespace tq::screen::term
