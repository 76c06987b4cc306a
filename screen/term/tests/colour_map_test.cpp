// EGA colours as terminal colour numbers at every depth.
#include "screen/term/colour_map.h"

#include <gtest/gtest.h>

namespace {

using namespace tq::screen::term;

TEST(colour_map, depth_of_a_terminal) {
    struct {
        int colours;
        bool can_change;
        colour_depth depth;
    } cases[] = {{0, false, colour_depth::none},        {2, true, colour_depth::none},
                 {8, false, colour_depth::eight},       {16, true, colour_depth::sixteen},
                 {88, false, colour_depth::sixteen},    {256, false, colour_depth::xterm256},
                 {256, true, colour_depth::settable},   {0x1000000, false, colour_depth::direct},
                 {0x1000000, true, colour_depth::direct}};
    for (auto [colours, can_change, depth] : cases)
        EXPECT_EQ(depth_for(colours, can_change), depth) << colours << " " << can_change;
}

TEST(colour_map, ansi_numbers_put_red_and_blue_in_their_places) {
    // EGA: black blue green cyan red magenta brown grey; ANSI: black red green yellow blue
    // magenta cyan white.
    int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int ega = 0; ega < 16; ++ega) {
        EXPECT_EQ(terminal_colour(ega, colour_depth::sixteen), expected[ega]) << ega;
        EXPECT_EQ(terminal_colour(ega, colour_depth::eight), expected[ega] & 7) << ega;
    }
    EXPECT_EQ(terminal_colour(3, colour_depth::none), -1);
}

TEST(colour_map, exact_where_the_terminal_allows) {
    EXPECT_EQ(terminal_colour(1, colour_depth::direct), 0x0000AA);
    EXPECT_EQ(terminal_colour(6, colour_depth::direct), 0xAA5500);
    EXPECT_EQ(terminal_colour(14, colour_depth::direct), 0xFFFF55);
    for (int ega = 0; ega < 16; ++ega) EXPECT_EQ(terminal_colour(ega, colour_depth::settable), 16 + ega);
}

TEST(colour_map, palette_levels_come_back_exactly) {
    // A terminal turns the 0-1000 level back into 0-255 as level * 255 / 1000, truncated.
    for (int v = 0; v < 256; ++v) {
        int level = palette_level(static_cast<std::uint8_t>(v));
        EXPECT_LE(level, 1000);
        EXPECT_EQ(level * 255 / 1000, v) << v;
    }
}

TEST(colour_map, nearest_of_the_xterm_256) {
    struct {
        int ega, xterm;
    } cases[] = {
        {0, 16},   // black: cube 0,0,0
        {1, 19},   // blue 00,00,AA: cube 0,0,175
        {4, 124},  // red AA,00,00: cube 175,0,0
        {6, 130},  // brown AA,55,00: cube 175,95,0
        {7, 248},  // light grey AA: grey ramp 168
        {8, 240},  // dark grey 55: grey ramp 88
        {9, 63},   // light blue 55,55,FF: cube 95,95,255
        {14, 227}, // yellow FF,FF,55: cube 255,255,95
        {15, 231}, // white
    };
    for (auto [ega, xterm] : cases) EXPECT_EQ(terminal_colour(ega, colour_depth::xterm256), xterm) << ega;
}

} // namespace
