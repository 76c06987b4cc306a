// Field splitter, trimming, word wrap and name reordering.
#include "text/text_utils.h"

#include <algorithm>

namespace tq {

// Splits, trims, wraps and reorders plain text without keeping state between calls.
// split_field_views does the splitting, and its views are valid only while the source text lives;
// split_fields copies them into strings that stand alone. wrap_text and last_name_first rely on
// trim_spaces to drop the spaces left around a break.
std::size_t split_field_views(std::string_view text, char separator,
                              std::vector<std::string_view>& fields) {
    constexpr std::size_t field_limit = 99;
    const std::size_t before = fields.size();
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const std::string_view field = text.substr(start, std::min(end - start, field_limit));
        if (end == text.size()) {
            // An empty last field counts only when the whole text is empty: "" gives one field,
            // "," also one, and "a,b," two.
            if (!field.empty() || text.empty()) fields.push_back(field);
            return fields.size() - before;
        }
        fields.push_back(field);
        start = end + 1;
    }
}

std::vector<std::string> split_fields(std::string_view text, char separator) {
    std::vector<std::string_view> views;
    split_field_views(text, separator, views);
    return {views.begin(), views.end()};
}

void trim_spaces(std::string& text) {
    const auto last = text.find_last_not_of(' ');
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(last + 1);
    text.erase(0, text.find_first_not_of(' '));
}

std::string trimmed(std::string_view text) {
    std::string s(text);
    trim_spaces(s);
    return s;
}

std::vector<std::string> wrap_text(std::string_view text, int width) {
    const std::ptrdiff_t w = std::max(width, 1);
    const auto length = static_cast<std::ptrdiff_t>(text.size());
    std::vector<std::string> lines;
    std::ptrdiff_t f = 0, p = w;
    // p is the furthest index where the breaking space may stand. It starts at w, so the first
    // line can hold w characters; after a break it is f + w - 1, so a middle line holds one fewer.
    while (length - 1 > p) {
        std::ptrdiff_t space = p;
        while (space >= f && text[static_cast<std::size_t>(space)] != ' ') --space;
        if (space >= f) {
            lines.push_back(trimmed(text.substr(static_cast<std::size_t>(f),
                                                static_cast<std::size_t>(space - f))));
            f = space + 1;
            p = space + w;
        } else {
            // A word longer than the line: cut it where the line ends.
            lines.push_back(std::string(text.substr(static_cast<std::size_t>(f),
                                                    static_cast<std::size_t>(p - f))));
            f = p;
            // At width 1 the step w - 1 would be 0 and the loop would never advance, so it moves
            // on by at least 1.
            p = f + std::max<std::ptrdiff_t>(w - 1, 1);
        }
    }
    lines.push_back(trimmed(text.substr(static_cast<std::size_t>(std::min(f, length)))));
    return lines;
}

void last_name_first(std::string& name) {
    // Trailing spaces must go first, or rfind would find one of them and take an empty last name.
    trim_spaces(name);
    const auto space = name.rfind(' ');
    if (space == std::string::npos) return;
    const std::string last = name.substr(space + 1);
    name.erase(space);
    // Removes what is left of a wide gap, so "John    Smith" becomes "Smith, John".
    trim_spaces(name);
    name = last + ", " + name;
}

} // namespace tq
