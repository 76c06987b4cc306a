// The code page 437 table against the C library's converter, and UTF-8 in both directions.
#include "screen/model/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

char32_t iconv_cp437(unsigned char c) {
    iconv_t cd = iconv_open("UTF-32LE", "IBM437");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in = static_cast<char>(c);
    unsigned char out[4] = {};
    char* pin = &in;
    char* pout = reinterpret_cast<char*>(out);
    std::size_t in_left = 1, out_left = 4;
    iconv(cd, &pin, &in_left, &pout, &out_left);
    iconv_close(cd);
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

TEST(cp437, printable_bytes_match_the_c_library) {
    for (int c = 0x20; c < 0x100; ++c) {
        if (c == 0x7F) continue; // the house glyph, a control byte to the C library
        EXPECT_EQ(tq::cp437::to_unicode(c), iconv_cp437(c)) << "byte " << c;
    }
}

TEST(cp437, glyphs_the_screens_rely_on) {
    struct {
        unsigned char byte;
        char32_t shown;
    } cases[] = {{0x00, U' '},  {0x01, U'☺'}, {0x12, U'↕'}, {0x18, U'↑'}, {0x19, U'↓'},
                 {0x1A, U'→'}, {0x1B, U'←'}, {0x1E, U'▲'}, {0x1F, U'▼'}, {0x7F, U'⌂'},
                 {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'}, {0xC9, U'╔'}, {0xCD, U'═'},
                 {0xDB, U'█'}, {0xDF, U'▀'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U'\u00A0'}};
    for (auto [byte, shown] : cases) EXPECT_EQ(tq::cp437::to_unicode(byte), shown) << int(byte);
}

TEST(cp437, every_byte_but_nul_comes_back_from_its_glyph) {
    for (int c = 1; c < 0x100; ++c) EXPECT_EQ(tq::cp437::from_unicode(tq::cp437::to_unicode(c)), c);
    EXPECT_EQ(tq::cp437::from_unicode(U' '), 0x20);
    EXPECT_FALSE(tq::cp437::from_unicode(U'€'));
}

TEST(cp437, utf8_both_ways) {
    EXPECT_EQ(tq::cp437::to_utf8("\xC9\xCD\xBB A\x12\xFA"), "╔═╗ A↕·");
    struct {
        std::string_view utf8;
        std::optional<std::string> bytes;
    } cases[] = {
        {"plain", "plain"},
        {"╔═╗ ░▒▓ é", "\xC9\xCD\xBB \xB0\xB1\xB2 \x82"},
        {"tab\tand\nline", "tab\tand\nline"},
        {"euro €", std::nullopt},         // not in the code page
        {"cut \xE2\x95", std::nullopt},   // sequence cut short
        {"bad \x95 byte", std::nullopt},  // continuation byte without a lead
        {"\xF0\x9F\x98\x80", std::nullopt}, // four-byte character outside the code page
    };
    for (const auto& c : cases) EXPECT_EQ(tq::cp437::from_utf8(c.utf8), c.bytes) << c.utf8;
}

} // namespace
