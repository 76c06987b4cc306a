// DOS wild cards and plain course-directory names.
#include "platform/files.h"
#include "text/text_case.h"

namespace tq {

namespace {

// One part (stem or extension) of a DOS wild card against one part of a name.
bool part_matches(std::string_view pattern, std::string_view text) {
    std::size_t i = 0;
    for (char p : pattern) {
        if (p == '*') return true;
        if (p == '?') {
            if (i < text.size()) ++i;
            continue;
        }
        if (i >= text.size() || upper_ascii(text[i]) != upper_ascii(p)) return false;
        ++i;
    }
    return i == text.size();
}

} // namespace

bool matches_wild_card(std::string_view pattern, std::string_view name) {
    // The pattern splits at its first dot but the name at its last: "A.B.C" has stem "A.B" and
    // extension "C".
    const auto pattern_dot = pattern.find('.');
    const auto name_dot = name.rfind('.');
    const auto pattern_stem = pattern.substr(0, pattern_dot);
    // No dot means an empty extension, so "*" matches "README" but not "PLR.1".
    const auto pattern_ext =
        pattern_dot == std::string_view::npos ? std::string_view{} : pattern.substr(pattern_dot + 1);
    const auto stem = name.substr(0, name_dot);
    const auto ext =
        name_dot == std::string_view::npos ? std::string_view{} : name.substr(name_dot + 1);
    return part_matches(pattern_stem, stem) && part_matches(pattern_ext, ext);
}

bool is_plain_name(std::string_view name) {
    // The length 2 keeps the NUL in the set; without it the view would end before that character.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

} // namespace tq
