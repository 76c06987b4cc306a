// Trimming, spacing and line splitting for the question readers.
#include "interop/text_scan.h"

namespace tq::interop {

namespace {
// Cleans and splits text for the readers, with one definition of white space behind both trimming
// and spacing. The views that trim and split_lines return point into the caller's text and must
// not outlive it; single_spaced builds a new string.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
} // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

std::string single_spaced(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : trim(text)) {
        if (is_space(c)) {
            space = true;
            continue;
        }
        // A space is written only once another character follows, so a run of any length gives
        // one.
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        // Text that ends in a line feed leaves the loop by its condition instead, so "a\n" is one
        // line, without an empty one after it.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace tq::interop
