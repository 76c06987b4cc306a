// Browser key events and clicks as the keys, DOS codes and cells of the programs.
#include "screen/web/browser_input.h"

#include <gtest/gtest.h>

namespace {

using namespace tq::screen;
using namespace tq::screen::web;
using namespace std::string_literals;

// Checks the browser input functions with tables of cases, one table per test: named keys and
// letters with modifiers, typed characters, clicks at the edges of the screen, and whole messages
// of the page. Each loop first asserts whether a result exists, because the later checks read it,
// and prints the case's input on failure so that the row can be found. A failed assertion ends its
// test, while a failed expectation lets the remaining rows run.
TEST(browser_input, keys_and_their_dos_codes) {
    struct {
        const char* key;
        const char* code;
        const char* modifiers; // "a" Alt, "c" Ctrl, "s" Shift
        // Empty where the key press carries only a byte, as with Ctrl and a letter.
        std::string name;
        // Keys without a character have two bytes, the first of them zero. The s suffix keeps that
        // zero, where a plain literal would end at it and give an empty string.
        std::string dos;
    } cases[] = {
        {"Enter", "Enter", "", "RET", "\r"},
        {"Enter", "NumpadEnter", "", "RET", "\r"},
        {"Escape", "Escape", "", "ESC", "\x1B"},
        {"Tab", "Tab", "", "TAB", "\t"},
        {"Tab", "Tab", "s", "BAT", "\0\x0F"s},
        {"Backspace", "Backspace", "", "BKS", "\b"},
        {"ArrowUp", "ArrowUp", "", "UPA", "\0\x48"s},
        {"ArrowDown", "ArrowDown", "", "DNA", "\0\x50"s},
        {"ArrowLeft", "ArrowLeft", "", "LEA", "\0\x4B"s},
        {"ArrowRight", "ArrowRight", "s", "RIA", "\0\x4D"s},
        {"PageUp", "PageUp", "", "PGU", "\0\x49"s},
        {"PageDown", "PageDown", "", "PGD", "\0\x51"s},
        {"Home", "Home", "", "HOM", "\0\x47"s},
        {"End", "End", "", "END", "\0\x4F"s},
        {"Insert", "Insert", "", "INS", "\0\x52"s},
        {"Delete", "Delete", "", "DEL", "\0\x53"s},
        {"F1", "F1", "", "FK1", "\0\x3B"s},
        {"F9", "F9", "", "FK9", "\0\x43"s},
        {"F10", "F10", "", "FK0", "\0\x44"s},
        // Alt and Ctrl take the letter the key types; when Alt makes it type another
        // character, the letter of its place.
        {"c", "KeyC", "a", "ALT-C", "\0\x2E"s},
        {"Q", "KeyQ", "as", "ALT-Q", "\0\x10"s},
        {"ç", "KeyC", "a", "ALT-C", "\0\x2E"s},
        {"a", "KeyQ", "a", "ALT-A", "\0\x1E"s}, // AZERTY: the key marked A, at Q's place
        {"Y", "KeyZ", "cs", "", "\x19"},        // QWERTZ
        {"y", "KeyY", "c", "", "\x19"},
    };
    for (const auto& c : cases) {
        key_modifiers m;
        // The modifiers are read the same way browser_event() reads them from a message, so the
        // order of the letters does not matter.
        m.alt = std::string_view(c.modifiers).find('a') != std::string_view::npos;
        m.ctrl = std::string_view(c.modifiers).find('c') != std::string_view::npos;
        m.shift = std::string_view(c.modifiers).find('s') != std::string_view::npos;
        auto key = browser_key(c.key, c.code, m);
        ASSERT_TRUE(key) << c.key << " " << c.modifiers;
        EXPECT_EQ(key->name, c.name) << c.key << " " << c.modifiers;
        // Goes one step beyond the mapping: the key press must also lead to the bytes a DOS
        // program would read.
        EXPECT_EQ(dos_code(*key), c.dos) << c.key << " " << c.modifiers;
    }
}

// Covers keys that fall through the letter and name steps of browser_key() and are converted as
// characters. The accented ones show that the result is the code page's byte and not the UTF-8
// text: "é" arrives as two bytes and becomes the single byte 0x82.
TEST(browser_input, characters_are_typed_as_code_page_437) {
    struct {
        const char* key;
        const char* code;
        // In the order alt, ctrl, shift, so {true, true, false} is AltGr.
        key_modifiers modifiers;
        // 0 marks a key that must give nothing; browser_key() does not return a character of value
        // 0, so the mark cannot clash with a real result.
        unsigned char byte;
    } cases[] = {
        {"a", "KeyA", {}, 'a'},
        {"A", "KeyA", {false, false, true}, 'A'},
        {" ", "Space", {}, ' '},
        {"7", "Digit7", {}, '7'},
        {"é", "Slash", {}, 0x82},
        {"ñ", "Semicolon", {}, 0xA4},
        {"½", "Backquote", {}, 0xAB},
        {"@", "KeyQ", {true, true, false}, '@'}, // AltGr+Q on a German keyboard
        {"€", "KeyE", {true, true, false}, 0},   // AltGr+E: no such character in the code page
        {"€", "Digit5", {}, 0},
        {"Shift", "ShiftLeft", {false, false, true}, 0},
        {"F11", "F11", {}, 0},
        {"Dead", "BracketLeft", {}, 0},
        {"ab", "KeyA", {}, 0},   // an input method's text is no key
        {"\x7F", "Delete", {}, 0},
        {"\xC3", "KeyA", {}, 0}, // cut UTF-8
        {"", "", {}, 0},
    };
    for (const auto& c : cases) {
        auto key = browser_key(c.key, c.code, c.modifiers);
        if (c.byte == 0) {
            EXPECT_FALSE(key) << c.key;
            continue;
        }
        ASSERT_TRUE(key) << c.key;
        // Comparing the whole key press also proves that the name is empty, which the byte alone
        // would not show.
        EXPECT_EQ(*key, (key_press{"", c.byte})) << c.key;
        EXPECT_EQ(dos_code(*key), std::string(1, static_cast<char>(c.byte))) << c.key;
    }
}

// The rows sit on both sides of each limit. In mode 16 a cell is 14 pixels high, so y = 13 is
// still row 1 and y = 14 is row 2; in mode 6 it is 8 high, and y = 199 gives 199 / 8 + 1 = 25, the
// last row.
TEST(browser_input, clicks_in_screen_pixels_become_cells) {
    geometry ega = geometry_of(16), cga = geometry_of(6);
    struct {
        const geometry* shape;
        int x, y, count;
        // When false, the type, row and column after it are fillers that the loop does not
        // compare.
        bool found;
        input_event::kind type;
        int row, column;
    } cases[] = {
        {&ega, 0, 0, 1, true, input_event::kind::click, 1, 1},
        {&ega, 7, 13, 1, true, input_event::kind::click, 1, 1},
        {&ega, 8, 14, 1, true, input_event::kind::click, 2, 2},
        {&ega, 639, 349, 1, true, input_event::kind::click, 25, 80},
        {&ega, 100, 200, 2, true, input_event::kind::double_click, 15, 13},
        {&ega, 100, 200, 3, true, input_event::kind::click, 15, 13}, // a third press starts over
        {&cga, 639, 199, 1, true, input_event::kind::click, 25, 80},
        {&cga, 8, 8, 1, true, input_event::kind::click, 2, 2},
        {&ega, 640, 10, 1, false, {}, 0, 0},
        {&ega, 10, 350, 1, false, {}, 0, 0},
        {&cga, 10, 200, 1, false, {}, 0, 0},
        {&ega, -1, 10, 1, false, {}, 0, 0},
        {&ega, 10, 10, 0, false, {}, 0, 0},
    };
    for (const auto& c : cases) {
        auto event = browser_click(c.x, c.y, c.count, *c.shape);
        ASSERT_EQ(event.has_value(), c.found) << c.x << "," << c.y;
        // The assertion above has settled that nothing was expected here, so there is no event to
        // look into.
        if (!event) continue;
        EXPECT_EQ(event->type, c.type) << c.x << "," << c.y;
        EXPECT_EQ(event->row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(event->column, c.column) << c.x << "," << c.y;
    }
}

// Follows whole messages through splitting, number parsing and mapping. "down" at 20, 30 gives row
// 30 / 14 + 1 = 3 and column 20 / 8 + 1 = 3. The refused ones include a missing field, a number
// with a letter in it, an empty number, one too large for int, a position off the screen and an
// unknown first word.
TEST(browser_input, messages_of_the_page) {
    geometry ega = geometry_of(16);
    struct {
        const char* message;
        bool found;
        input_event::kind type;
        std::string key_name;
        // Compared for mouse events only; the values in the key rows are not checked.
        int row, column;
    } cases[] = {
        {"key\tF9\tF9\t", true, input_event::kind::key, "FK9", 1, 1},
        {"key\tc\tKeyC\ta", true, input_event::kind::key, "ALT-C", 1, 1},
        {"key\tTab\tTab\ts", true, input_event::kind::key, "BAT", 1, 1},
        {"down\t20\t30\t1", true, input_event::kind::click, "", 3, 3},
        {"down\t20\t30\t2", true, input_event::kind::double_click, "", 3, 3},
        {"move\t639\t0", true, input_event::kind::mouse_move, "", 1, 80},
        {"key\tF9\tF9", false, {}, "", 0, 0},      // a field short
        {"down\t20\t30", false, {}, "", 0, 0},
        {"down\t2x\t30\t1", false, {}, "", 0, 0},
        {"down\t\t30\t1", false, {}, "", 0, 0},
        {"down\t99999999999\t30\t1", false, {}, "", 0, 0},
        {"move\t700\t10", false, {}, "", 0, 0},
        {"paste\thello", false, {}, "", 0, 0},
        {"", false, {}, "", 0, 0},
    };
    for (const auto& c : cases) {
        auto event = browser_event(c.message, ega);
        ASSERT_EQ(event.has_value(), c.found) << c.message;
        if (!event) continue;
        EXPECT_EQ(event->type, c.type) << c.message;
        // A key event is judged by its key name and a mouse event by its cell, as the other fields
        // have no meaning for it.
        if (c.type == input_event::kind::key) EXPECT_EQ(event->key.name, c.key_name) << c.message;
        else {
            EXPECT_EQ(event->row, c.row) << c.message;
            EXPECT_EQ(event->column, c.column) << c.message;
        }
    }
}

} // namespace
