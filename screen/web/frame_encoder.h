// What the page needs to bring its canvas up to date: the screen's pixels are compared with
// the last frame sent, cell by cell, and only the changed cells go out, in rectangles. A cell
// the page was sent before goes as its number: the page keeps every cell it was sent (up to
// cell_limit, then both sides forget them all and begin again), so that a screen of text
// comes mostly as numbers. A WebSocket with permessage-deflate deflates the messages as one
// stream across the session; on a socket without it each message is deflated on its own (the
// page inflates those with the browser's DecompressionStream, telling them by their first byte).
//
// The message, numbers little-endian:
//   "TQ", u16 width, u16 height, u8 caret row, u8 caret column (0: no cursor), u8 cell
//   height, u8 1 when the page forgets its cells first (else 0), u16 rectangle count, then
//   per rectangle u16 x, y, w, h and its cells, row of cells by row of cells, left to right:
//   each a u16, either the number of a cell sent before or 0xFFFF followed by the new cell's
//   colour indices (0-15 in the EGA palette), row by row, which takes the next number while
//   the page keeps fewer than cell_limit.
//   A cell is 8 pixels wide and the cell height high, less at the screen's right and bottom.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "screen/model/bitmap.h"

namespace tq::screen::web {

struct caret_place {
    int row = 0, column = 0; // 0: no cursor shown
    bool operator==(const caret_place&) const = default;
};

class frame_encoder {
public:
    /// How many cells the page keeps by number.
    static constexpr std::size_t cell_limit = 4096;
    static constexpr std::uint16_t new_cell = 0xFFFF;

    /// `deflate_each`: each message deflated on its own (zlib), for a socket that does not.
    explicit frame_encoder(bool deflate_each) : deflate_each_(deflate_each) {}

    /// The message that turns the last frame into `frame` with the cursor at `caret`; empty
    /// when nothing changed. The first frame, and a frame of another size, go whole.
    std::string encode(bitmap frame, int cell_height, caret_place caret);

private:
    bool deflate_each_;
    bitmap last_;
    caret_place last_caret_;
    bool sent_ = false;
    /// The cells the page keeps, by their size and colour indices.
    std::unordered_map<std::string, std::uint16_t> cells_;
};

} // namespace tq::screen::web
