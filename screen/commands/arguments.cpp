// Argument readers for command texts.
#include "screen/commands/arguments.h"

namespace tq::screen {

// Splits command texts and reads numbers from the pieces for the command handlers. The views that
// split_commas and trimmed return point into the caller's text, so that text must outlive them.
// Even an empty text splits into one empty piece, which is why callers may take the first element
// unchecked.
std::vector<std::string_view> split_commas(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::optional<int> number_of(std::string_view text, bool allow_suffix) {
    text = trimmed(text);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    long value = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Stopping before another digit is added keeps the value far from overflow; 100000 itself
        // still passes.
        if (value > 100000) return std::nullopt;
        ++i;
    }
    // A blank text or a lone "-" has no digits; "51/FIELD" stops at i = 2 and passes only with the
    // suffix allowed.
    if (i == 0 || (i != text.size() && !allow_suffix)) return std::nullopt;
    return static_cast<int>(negative ? -value : value);
}

} // namespace tq::screen
