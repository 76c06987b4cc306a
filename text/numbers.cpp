// The plain decimal conversion of the data files.
#include "text/numbers.h"

#include <algorithm>
#include <climits>

namespace tq {

// Reads the leading decimal number of a text leniently, giving a clamped int in place of an error,
// and bounded_value narrows that result to the caller's range.
int decimal_value(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping after each digit keeps long input from overflowing long long. The cap is INT_MAX
        // + 1 so that -2147483648 still comes out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

int bounded_value(std::string_view text, int low, int high) {
    // std::clamp requires that low is not greater than high.
    return std::clamp(decimal_value(text), low, high);
}

} // namespace tq
