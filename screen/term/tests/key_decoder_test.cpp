// Terminal keys as key presses, and the DOS codes they forward to programs reading raw keys.
#include "screen/term/key_decoder.h"

#include <gtest/gtest.h>
#include <ncurses.h>

namespace {

using namespace tq::screen;
using tq::screen::term::decode_alt;
using tq::screen::term::decode_key;

TEST(key_decoder, keys_and_their_dos_codes) {
    using namespace std::string_literals;
    struct {
        int code;
        // The flag is needed because one number can mean two things: KEY_DOWN is 258 in ncurses,
        // and so is the character U+0102.
        bool function_key;
        std::string name;
        // Extended keys send a zero byte and then a scan code, so these strings need the s suffix:
        // a plain literal would end at the zero and compare as empty.
        std::string dos;
    } cases[] = {
        {'\r', false, "RET", "\r"},        {'\n', false, "RET", "\r"},
        {KEY_ENTER, true, "RET", "\r"},    {27, false, "ESC", "\x1B"},
        {'\t', false, "TAB", "\t"},        {KEY_BTAB, true, "BAT", "\0\x0F"s},
        {KEY_UP, true, "UPA", "\0\x48"s},  {KEY_DOWN, true, "DNA", "\0\x50"s},
        {KEY_LEFT, true, "LEA", "\0\x4B"s}, {KEY_RIGHT, true, "RIA", "\0\x4D"s},
        {KEY_PPAGE, true, "PGU", "\0\x49"s}, {KEY_NPAGE, true, "PGD", "\0\x51"s},
        {KEY_HOME, true, "HOM", "\0\x47"s}, {KEY_END, true, "END", "\0\x4F"s},
        {KEY_A1, true, "HOM", "\0\x47"s},  {KEY_C1, true, "END", "\0\x4F"s},
        {KEY_IC, true, "INS", "\0\x52"s},  {KEY_DC, true, "DEL", "\0\x53"s},
        {KEY_BACKSPACE, true, "BKS", "\b"}, {127, false, "BKS", "\b"},
        {8, false, "BKS", "\b"},           {KEY_F(1), true, "FK1", "\0\x3B"s},
        {KEY_F(9), true, "FK9", "\0\x43"s}, {KEY_F(10), true, "FK0", "\0\x44"s},
    };
    for (const auto& c : cases) {
        auto key = decode_key(c.code, c.function_key);
        // A code that is no key gives an empty result, so the test has to stop here before key is
        // dereferenced.
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(key->name, c.name);
        EXPECT_EQ(dos_code(*key), c.dos) << c.name;
    }
}

// A character key has an empty name and carries only its byte: U+00E9 becomes 0x82, while Ctrl+Y
// keeps its value 25.
TEST(key_decoder, characters_become_code_page_437) {
    struct {
        int code;
        unsigned char byte;
    } cases[] = {{'a', 'a'}, {' ', ' '}, {'~', '~'}, {U'é', 0x82}, {U'½', 0xAB},
                 {U'░', 0xB0}, {25, 25} /* Ctrl+Y */};
    for (auto [code, byte] : cases) {
        auto key = decode_key(code, false);
        ASSERT_TRUE(key) << code;
        EXPECT_EQ(*key, (key_press{"", byte})) << code;
    }
    EXPECT_FALSE(decode_key(U'€', false));    // outside the code page
    EXPECT_FALSE(decode_key(KEY_F(11), true)); // no use to the programs
    EXPECT_FALSE(decode_key(KEY_MOUSE, true));
}

// The second byte is the scan code of the letter's key, not its character, so c and C both give
// 0x2E.
TEST(key_decoder, alt_letters) {
    using namespace std::string_literals;
    struct {
        int character;
        std::string dos;
    } cases[] = {{'c', "\0\x2E"s}, {'C', "\0\x2E"s}, {'o', "\0\x18"s},
                 {'q', "\0\x10"s}, {'h', "\0\x23"s}};
    for (const auto& c : cases) {
        auto key = decode_alt(c.character);
        ASSERT_TRUE(key) << char(c.character);
        EXPECT_EQ(dos_code(*key), c.dos) << char(c.character);
    }
    // Not a letter: Esc followed by [ also begins the control sequences terminals send, so the
    // pair must not pass for an Alt key.
    EXPECT_FALSE(decode_alt('['));
    EXPECT_FALSE(decode_alt('1'));
}

} // namespace
