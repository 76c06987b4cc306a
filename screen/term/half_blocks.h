// PNG pictures on a terminal: each cell of a picture shown as an upper half block whose
// foreground is the colour of the tile's upper half and whose background that of its lower.
#pragma once

#include "screen/model/bitmap.h"

namespace tq::screen::term {

struct half_block_colours {
    int top = 0, bottom = 0; // EGA colours
    bool operator==(const half_block_colours&) const = default;
};

/// The colours of the tile of `image` at tile column and row (8 pixels wide, cell_height
/// high): in each half the colour most of its pixels have (the lower one on a tie). Pixels
/// beyond the image's edge count as black.
half_block_colours tile_colours(const bitmap& image, int tile_column, int tile_row,
                                int cell_height);

} // namespace tq::screen::term
