// Majority colours of the two halves of a picture tile.
#include "screen/term/half_blocks.h"

#include <array>

namespace tq::screen::term {
namespace {

// Splits a tile into two halves and tallies the 16 colour numbers in each; pixels outside the
// picture add to colour 0, so a half wholly outside comes out as 0.
int majority(const bitmap& image, int x0, int y0, int height) {
    std::array<int, 16> count{};
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + 8; ++x) {
            bool inside = x >= 0 && y >= 0 && x < image.width && y < image.height;
            ++count[inside ? image.at(x, y) & 15 : 0];
        }
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (count[i] > count[best]) best = i;
    return best;
}

} // namespace

half_block_colours tile_colours(const bitmap& image, int tile_column, int tile_row,
                                int cell_height) {
    int x0 = tile_column * 8, y0 = tile_row * cell_height;
    // With an odd height the lower half takes the extra line: 15 splits into 7 and 8.
    int upper = cell_height / 2;
    return {majority(image, x0, y0, upper), majority(image, x0, y0 + upper, cell_height - upper)};
}

} // namespace tq::screen::term
