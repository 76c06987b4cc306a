// The plain decimal conversion that every reader of the data files uses for numbers.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace tq {

/// The value of the decimal number at the start of the text: leading blanks skipped, an
/// optional sign, then digits up to the first non-digit. "" and "x" give 0, "12a" gives 12,
/// "-1" gives -1. Values beyond the range of int are clamped to it.
int decimal_value(std::string_view text);

/// The value of a text of ASCII digits only, within the range of int: nullopt for an empty
/// text, any other character (a blank, a sign) or a larger number. Strict where decimal_value
/// is lenient, for fields and arguments that must be a number and nothing else.
inline std::optional<int> digits_value(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

/// decimal_value kept within [low, high]: every number read from a file goes through a bound
/// before arithmetic, so that a hand-edited value never overflows a sum or an increment.
int bounded_value(std::string_view text, int low, int high);

} // namespace tq
