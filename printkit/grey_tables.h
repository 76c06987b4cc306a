// The grey of each colour of the two displays, on a scale of 0 to 100 (white), as picture
// printing hands them to the kit.
#pragma once

#include "printkit/kit.h"

namespace tq::printkit {

inline constexpr colour_levels ega_greys[16] = {
    {30, 30, 30}, {100, 100, 100}, {40, 40, 40}, {40, 40, 40}, {45, 45, 45}, {45, 45, 45},
    {50, 50, 50}, {50, 50, 50},    {55, 55, 55}, {55, 55, 55}, {60, 60, 60}, {60, 60, 60},
    {65, 65, 65}, {65, 65, 65},    {70, 70, 70}, {0, 0, 0},
};
inline constexpr colour_levels cga_greys[2] = {{100, 100, 100}, {0, 0, 0}};

} // namespace tq::printkit
