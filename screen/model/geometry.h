// Pixel geometry of the display modes: EGA 640 x 350 in cells of 8 x 14, CGA 640 x 200 in
// cells of 8 x 8 (two colours), text mode 3 drawn like EGA.
#pragma once

#include "platform/protocol.h"
#include "screen/model/cell.h"

namespace tq::screen {

struct geometry {
    int mode = protocol::video_mode::ega;
    int cell_width = 8, cell_height = 14;
    int width() const { return columns * cell_width; }
    int height() const { return two_colours() ? 200 : 350; }
    bool two_colours() const { return mode == protocol::video_mode::cga; }
};

inline geometry geometry_of(int mode) {
    geometry g;
    g.mode = mode;
    g.cell_height = g.two_colours() ? 8 : 14;
    return g;
}

} // namespace tq::screen
