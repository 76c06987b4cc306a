// The console fonts of the pixel view: the characters the forms draw have glyphs of their
// own, not the question mark that stands in for a missing one.
#include <gtest/gtest.h>

#include <algorithm>

#include "screen/model/pixels.h"

namespace tq::screen {
namespace {

bool same_glyph(const console_font& f, unsigned char a, unsigned char b) {
    return std::equal(f.rows.begin() + a * f.height, f.rows.begin() + (a + 1) * f.height,
                      f.rows.begin() + b * f.height);
}

TEST(console_font, draws_the_arrows_of_the_buttons) {
    for (int height : {14, 8}) {
        const console_font& f = font_for(height);
        if (same_glyph(f, '?', ' ')) GTEST_SKIP() << "no console font installed";
        // Back and Next buttons, the sound icon, the list arrows
        for (unsigned char c : {0x10, 0x11, 0x1E, 0x1F, 0x12, 0x1B}) {
            EXPECT_FALSE(same_glyph(f, c, '?')) << "height " << height << " char " << int(c);
            EXPECT_FALSE(same_glyph(f, c, ' ')) << "height " << height << " char " << int(c);
        }
    }
}

} // namespace
} // namespace tq::screen
