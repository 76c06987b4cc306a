// The two colours of a picture tile drawn as a half block.
#include "screen/term/half_blocks.h"

#include <gtest/gtest.h>

namespace {

using tq::screen::bitmap;
using tq::screen::term::half_block_colours;
using tq::screen::term::tile_colours;

// A 16 x 28 picture (2 x 2 EGA tiles) filled with colour 1, with rows painted.
bitmap picture_with(int from_row, int to_row, int x_from, int x_to, std::uint8_t colour) {
    bitmap b;
    b.width = 16;
    b.height = 28;
    b.pixels.assign(16 * 28, 1);
    for (int y = from_row; y < to_row; ++y)
        for (int x = x_from; x < x_to; ++x) b.pixels[std::size_t(y) * 16 + x] = colour;
    return b;
}

TEST(half_blocks, majority_colour_of_each_half) {
    // Rows 0-6 are the upper half of tile row 0, 7-13 the lower.
    EXPECT_EQ(tile_colours(picture_with(0, 7, 0, 8, 14), 0, 0, 14), (half_block_colours{14, 1}));
    EXPECT_EQ(tile_colours(picture_with(7, 14, 0, 8, 14), 0, 0, 14), (half_block_colours{1, 14}));
    // 5 of 7 rows yellow in the upper half: yellow wins; the tile beside it is untouched.
    EXPECT_EQ(tile_colours(picture_with(0, 5, 0, 8, 14), 0, 0, 14), (half_block_colours{14, 1}));
    EXPECT_EQ(tile_colours(picture_with(0, 5, 0, 8, 14), 1, 0, 14), (half_block_colours{1, 1}));
    // Half the pixels of each row: a tie goes to the lower colour number.
    EXPECT_EQ(tile_colours(picture_with(0, 14, 0, 4, 14), 0, 0, 14), (half_block_colours{1, 1}));
    // The second tile row, and CGA tiles of 8 rows (4 + 4).
    EXPECT_EQ(tile_colours(picture_with(14, 21, 8, 16, 4), 1, 1, 14), (half_block_colours{4, 1}));
    EXPECT_EQ(tile_colours(picture_with(4, 8, 0, 8, 15), 0, 0, 8), (half_block_colours{1, 15}));
}

TEST(half_blocks, beyond_the_edge_is_black) {
    bitmap b;
    b.width = 3;
    b.height = 3;
    b.pixels.assign(9, 12);
    EXPECT_EQ(tile_colours(b, 0, 0, 14), (half_block_colours{0, 0}));
    EXPECT_EQ(tile_colours(b, 5, 5, 14), (half_block_colours{0, 0}));
}

} // namespace
