// A picture of pixels, each a colour index 0-15 of the EGA palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tq::screen {

struct bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // row by row
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

struct rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

/// The 16 colours of the EGA palette, in attribute order.
const std::array<rgb, 16>& ega_palette();
/// The palette index nearest to a colour.
std::uint8_t nearest_colour(rgb c);

} // namespace tq::screen
