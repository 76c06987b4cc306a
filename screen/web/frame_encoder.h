// What the page needs to bring its canvas up to date: the screen's pixels are compared with
// the last frame sent, cell by cell, and only the changed cells go out, as rectangles of
// colour indices, deflated (the page inflates them with the browser's DecompressionStream).
//
// The inflated message, numbers little-endian:
//   "TQ", u16 width, u16 height, u8 caret row, u8 caret column (0: no cursor), u8 cell
//   height, u16 rectangle count, then per rectangle u16 x, y, w, h and w*h colour indices
//   (0-15 in the EGA palette), row by row.
#pragma once

#include <cstdint>
#include <string>

#include "screen/model/bitmap.h"

namespace tq::screen::web {

struct caret_place {
    int row = 0, column = 0; // 0: no cursor shown
    bool operator==(const caret_place&) const = default;
};

class frame_encoder {
public:
    /// The message that turns the last frame into `frame` with the cursor at `caret`; empty
    /// when nothing changed. The first frame, and a frame of another size, go whole.
    std::string encode(bitmap frame, int cell_height, caret_place caret);

private:
    bitmap last_;
    caret_place last_caret_;
    bool sent_ = false;
};

} // namespace tq::screen::web
