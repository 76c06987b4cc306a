// The EGA palette and nearest-colour matching.
#include "screen/model/bitmap.h"

namespace tq::screen {

// Holds the 16 EGA colours in a table built on the first call and matches arbitrary colours to it.
const std::array<rgb, 16>& ega_palette() {
    static const std::array<rgb, 16> palette = {{
        {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
        {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
        {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
        {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
    }};
    return palette;
}

// Compares squared RGB distances, so no root is needed. Grey 128,128,128 is 5292 from entry 7 and
// 5547 from entry 8, giving 7.
std::uint8_t nearest_colour(rgb c) {
    const auto& p = ega_palette();
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 16; ++i) {
        long dr = long(c.r) - p[i].r, dg = long(c.g) - p[i].g, db = long(c.b) - p[i].b;
        long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lower index on a tie.
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace tq::screen
