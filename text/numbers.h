// The plain decimal conversion that every reader of the data files uses for numbers.
#pragma once

#include <string_view>

namespace tq {

/// The value of the decimal number at the start of the text: leading blanks skipped, an
/// optional sign, then digits up to the first non-digit. "" and "x" give 0, "12a" gives 12,
/// "-1" gives -1. Values beyond the range of int are clamped to it.
int decimal_value(std::string_view text);

/// decimal_value kept within [low, high]: every number read from a file goes through a bound
/// before arithmetic, so that a hand-edited value never overflows a sum or an increment.
int bounded_value(std::string_view text, int low, int high);

} // namespace tq
