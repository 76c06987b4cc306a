// Colour numbers for EGA colours at each terminal depth.
#include "screen/term/colour_map.h"

#include <array>

namespace tq::screen::term {
namespace {

// ANSI numbers of the EGA colours: the EGA orders blue, green, red; ANSI red, green, blue.
constexpr std::array<int, 8> ansi_of_ega = {0, 4, 2, 6, 1, 5, 3, 7};

int weighted_distance(rgb a, rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Needs n from 16 to 255, as a smaller n would index below the table. Cube numbers are 16 + 36r +
// 6g + b: 130 leaves 114, so levels 3, 1, 0 and the colour 175, 95, 0.
rgb xterm256_rgb(int n) {
    if (n >= 232) {
        auto v = static_cast<std::uint8_t>(8 + 10 * (n - 232));
        return {v, v, v};
    }
    constexpr std::array<std::uint8_t, 6> level = {0, 95, 135, 175, 215, 255};
    int i = n - 16;
    return {level[i / 36], level[i / 6 % 6], level[i % 6]};
}

} // namespace

colour_depth depth_for(int colours, bool can_change) {
    if (colours >= 0x1000000) return colour_depth::direct;
    if (colours >= 256) return can_change ? colour_depth::settable : colour_depth::xterm256;
    if (colours >= 16) return colour_depth::sixteen;
    if (colours >= 8) return colour_depth::eight;
    return colour_depth::none;
}

int terminal_colour(int ega, colour_depth depth) {
    ega &= 15;
    rgb c = ega_palette()[ega];
    switch (depth) {
    case colour_depth::none: return -1;
    // The intensity bit is dropped here, so EGA 4 and 12 both give 1; style_of adds bold to tell
    // them apart.
    case colour_depth::eight: return ansi_of_ega[ega & 7];
    case colour_depth::sixteen: return ansi_of_ega[ega & 7] + (ega & 8);
    case colour_depth::xterm256: return nearest_xterm256(c);
    // Must match the slots set_palette fills; terminal colours 0-15 stay untouched.
    case colour_depth::settable: return 16 + ega;
    case colour_depth::direct: return c.r << 16 | c.g << 8 | c.b;
    }
    return -1;
}

int nearest_xterm256(rgb c) {
    int best = 16;
    // Starts above the 16 redefinable colours; the strict comparison keeps the lowest number on a
    // tie.
    for (int n = 17; n < 256; ++n)
        if (weighted_distance(c, xterm256_rgb(n)) < weighted_distance(c, xterm256_rgb(best)))
            best = n;
    return best;
}

// Adding 254 rounds the division up: 85 becomes 334, which scales back to 85.17 and truncates to
// 85, where 333 would give 84.
int palette_level(std::uint8_t channel) { return (channel * 1000 + 254) / 255; }

} // namespace tq::screen::term
