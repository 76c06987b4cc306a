// Pixel geometry of the display modes: EGA 640 x 350 in cells of 8 x 14, CGA 640 x 200 in
// cells of 8 x 8 (two colours), text mode 3 drawn like EGA.
#pragma once

namespace tq::screen {

struct geometry {
    int mode = 16;
    int cell_width = 8, cell_height = 14;
    int width() const { return 80 * cell_width; }
    int height() const { return mode == 6 ? 200 : 350; }
    bool two_colours() const { return mode == 6; }
};

inline geometry geometry_of(int mode) {
    geometry g;
    g.mode = mode;
    g.cell_height = mode == 6 ? 8 : 14;
    return g;
}

} // namespace tq::screen
