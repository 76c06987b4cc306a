// How the 16 EGA colours reach a terminal: the colour numbers to ask of it, by what it can
// show (direct colour, a palette it lets us set, the xterm 256 colours, 16 or 8 colours).
#pragma once

#include <cstdint>

#include "screen/model/bitmap.h"

namespace tq::screen::term {

enum class colour_depth {
    none,     // no colours: light backgrounds as reverse video
    eight,    // ANSI colours 0-7; bright foregrounds as bold
    sixteen,  // ANSI colours 0-15
    xterm256, // the fixed colour cube and grey ramp of xterm's 256 colours
    settable, // a palette we set: EGA colour i is terminal colour 16 + i
    direct,   // 24-bit colour numbers 0xRRGGBB
};

/// The depth a terminal offers, from its colour count and whether it lets colours be set.
colour_depth depth_for(int colours, bool can_change);

/// The terminal colour number that shows EGA colour `ega` (0-15) at a depth; -1 at none.
int terminal_colour(int ega, colour_depth depth);

/// The colour of the xterm 256-colour palette (16-255, whose values are fixed) nearest to c.
int nearest_xterm256(rgb c);

/// A colour channel (0-255) as the 0-1000 scale of setting a palette colour, rounded so
/// that a terminal scaling it back by 255 / 1000 gets the channel exactly.
int palette_level(std::uint8_t channel);

} // namespace tq::screen::term
