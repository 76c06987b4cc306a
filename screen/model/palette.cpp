// Nearest EGA colour and the CGA two-colour rule.
#include "screen/model/palette.h"

namespace tq::palette {

// Matches colours to the EGA palette by weighted squared distance, and reduces attributes to black
// and white by the lightness of their background.
int distance(rgb a, rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int nearest(rgb c) {
    int best = 0;
    // The strict comparison keeps the lower index on a tie.
    for (int i = 1; i < 16; ++i)
        if (distance(c, ega[i]) < distance(c, ega[best])) best = i;
    return best;
}

bool is_light(int colour) { return colour == 7 || colour >= 9; }

unsigned char cga_attribute(unsigned char attribute) {
    int fg = attribute & 0x0F, bg = (attribute >> 4) & 0x0F;
    int back = is_light(bg) ? white : black;
    // For 0x1F, background 1 is not light, giving 0x0F; 0x70 gives 0xF0.
    int fore = fg == bg ? back : (back == white ? black : white);
    return static_cast<unsigned char>(back * 16 + fore);
}

} // namespace tq::palette
