// The files of a subject, found by a literal stem rather than a wild card.
#include "manager/subject_files.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/machine.h"
#include "text/numbers.h"
#include "text/text_case.h"

namespace tq {

namespace {

// A name without a dot is its own stem, since substr takes everything when rfind finds nothing.
std::string_view stem_of(std::string_view name) { return name.substr(0, name.rfind('.')); }

} // namespace

std::vector<std::string> files_with_stem(std::string_view stem) {
    std::vector<std::string> found;
    for (std::string& name : files().find("*.*"))
        if (same_ignoring_case(stem_of(name), stem)) found.push_back(std::move(name));
    return found;
}

int highest_file_number(std::string_view stem) {
    int highest = 0;
    for (const std::string& name : files_with_stem(stem)) {
        const std::size_t dot = name.rfind('.');
        // Without the dot test, npos + 1 would wrap to 0 and the whole name would be read as the
        // number.
        if (dot != std::string::npos) highest = std::max(highest, decimal_value(name.substr(dot + 1)));
    }
    return highest;
}

std::optional<int> new_lesson_number(std::string_view prefix) {
    const int highest = highest_file_number(std::string(prefix) + "LES");
    // Tested before adding, because one more than the largest int would overflow.
    if (highest == std::numeric_limits<int>::max()) return std::nullopt;
    // Gaps are not refilled: files 1 and 7 give 8, and a subject without lesson files starts at 1.
    return highest + 1;
}

} // namespace tq
