// The 16 colours of the EGA display, the nearest of them to any colour, and the two colours
// of the CGA display.
#pragma once

#include <array>
#include <cstdint>

namespace tq::palette {

struct rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const rgb&, const rgb&) = default;
};

/// The EGA colours 0-15: black, blue, green, cyan, red, magenta, brown, light grey, dark grey,
/// light blue, light green, light cyan, light red, light magenta, yellow, white.
inline constexpr std::array<rgb, 16> ega = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

inline constexpr int black = 0, white = 15;

/// Squared distance of two colours, weighted for the eye (red 3, green 4, blue 2).
int distance(rgb a, rgb b);

/// The EGA colour (0-15) nearest to c.
int nearest(rgb c);

/// True for the colours a CGA display shows lit: light grey and the bright colours 9-15.
bool is_light(int colour);

/// A PC attribute as the two-colour CGA display shows it: the background white when it is
/// light, else black, and the foreground the other of the two (so text stays readable and
/// inverse highlights stay inverse), unless it equals the background (then hidden).
unsigned char cga_attribute(unsigned char attribute);

} // namespace tq::palette
