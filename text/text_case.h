// Comparing texts with the letters a to z taken as A to Z (code page 437 bytes otherwise
// compare by their codes).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tq {

/// The byte with a to z turned into A to Z.
constexpr char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

/// The text with a to z turned into A to Z.
inline std::string upper_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = upper_ascii(c);
    return out;
}

/// The text with A to Z turned into a to z.
inline std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return out;
}

/// True when both texts are the same ignoring the case of a to z.
constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upper_ascii(x) == upper_ascii(y);
           });
}

/// True when text begins with prefix, ignoring the case of a to z.
constexpr bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && same_ignoring_case(text.substr(0, prefix.size()), prefix);
}

} // namespace tq
