// Nearest EGA colours and the CGA two-colour rule.
#include "screen/model/palette.h"

#include <gtest/gtest.h>

namespace {

using tq::palette::rgb;

TEST(palette, nearest_colour) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(tq::palette::nearest(tq::palette::ega[i]), i);
    struct {
        rgb colour;
        int index;
    } cases[] = {{{10, 10, 10}, 0},    {{0, 0, 200}, 1},     {{160, 90, 20}, 6},
                 {{110, 110, 110}, 8}, {{190, 190, 190}, 7}, {{250, 250, 100}, 14},
                 {{255, 0, 0}, 4},      {{250, 90, 90}, 12},    {{255, 255, 255}, 15}};
    for (auto [colour, index] : cases)
        EXPECT_EQ(tq::palette::nearest(colour), index)
            << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
}

TEST(palette, cga_keeps_text_readable_and_inverse_inverse) {
    struct {
        unsigned char attribute, shown;
    } cases[] = {
        {30, 0x0F},   // yellow on blue: white on black
        {112, 0xF0},  // black on grey: black on white
        {0x7F, 0xF0}, // white on grey: black on white
        {0x07, 0x0F}, // grey on black
        {0x08, 0x0F}, // dark grey on black still shows
        {0x11, 0x00}, // blue on blue stays hidden
        {0x77, 0xFF}, // grey on grey stays hidden
        {0x4F, 0x0F}, // white on red
    };
    for (auto [attribute, shown] : cases)
        EXPECT_EQ(tq::palette::cga_attribute(attribute), shown) << int(attribute);
}

} // namespace
