// ncurses key codes and characters to key presses.
#include "screen/term/key_decoder.h"

#include <ncurses.h>

#include <string>

#include "screen/model/cp437.h"

namespace tq::screen::term {
namespace {

// Turns terminal input into key presses of two shapes: a name with a zero code, or an empty name
// with a byte. Key codes go through decode_function_key, while characters are tested in
// decode_key, special ones first, then other control codes, then the conversion to code page 437.
// No state is kept between calls, and input without a match gives nullopt.
key_press named(const char* name) { return key_press{name, 0}; }

std::optional<key_press> decode_function_key(int code) {
    switch (code) {
    case KEY_UP: return named("UPA");
    case KEY_DOWN: return named("DNA");
    case KEY_LEFT: return named("LEA");
    case KEY_RIGHT: return named("RIA");
    case KEY_PPAGE:
    case KEY_A3: return named("PGU");
    case KEY_NPAGE:
    case KEY_C3: return named("PGD");
    case KEY_HOME:
    case KEY_A1: return named("HOM");
    case KEY_END:
    case KEY_C1: return named("END");
    case KEY_IC: return named("INS");
    case KEY_DC: return named("DEL");
    case KEY_BTAB: return named("BAT");
    case KEY_BACKSPACE: return named("BKS");
    case KEY_ENTER: return named("RET");
    default: break;
    }
    if (code >= KEY_F(1) && code <= KEY_F(9))
        return key_press{"FK" + std::to_string(code - KEY_F0), 0};
    // F10 becomes FK0, so these names keep a single digit; F11 and above give nothing.
    if (code == KEY_F(10)) return named("FK0");
    return std::nullopt;
}

} // namespace

std::optional<key_press> decode_key(int code, bool function_key) {
    // Key codes must be split off first because their numbers overlap Unicode: KEY_UP is 259,
    // which is also a letter.
    if (function_key) return decode_function_key(code);
    switch (code) {
    case '\r':
    case '\n': return named("RET");
    case 27: return named("ESC");
    case '\t': return named("TAB");
    case 8:
    case 127: return named("BKS");
    default: break;
    }
    if (code > 0 && code < 0x20) return key_press{"", static_cast<unsigned char>(code)};
    auto byte = unicode_to_cp437(static_cast<char32_t>(code));
    // Zero is the code that named keys carry, so a press with neither name nor byte is never
    // returned.
    if (!byte || *byte == 0) return std::nullopt;
    return key_press{"", *byte};
}

std::optional<key_press> decode_alt(int character) {
    if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
    if (character < 'A' || character > 'Z') return std::nullopt;
    return key_press{std::string("ALT-") + static_cast<char>(character), 0};
}

} // namespace tq::screen::term
