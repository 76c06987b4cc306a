// Study texts and study picture lists.
#include "data/study_files.h"

#include "data/line_files.h"

namespace tq {

namespace {
constexpr int picture_line_length = 80;
}

std::string study_text_file_name(std::string_view prefix, int lesson_number) {
    return std::string(prefix) + "txt." + std::to_string(lesson_number);
}

std::string study_picture_file_name(std::string_view prefix, int lesson_number) {
    return std::string(prefix) + "pic." + std::to_string(lesson_number);
}

std::optional<item_list> read_study_text(std::string_view file_name, int line_length,
                                         int max_lines) {
    auto lines = read_lines(file_name, line_length, max_lines);
    if (!lines) return std::nullopt;
    // Element 0 is a filler, so line n of the text is row n. A file that opens but has no lines
    // gives just this element, which callers can tell from the nullopt of a file that does not
    // open.
    item_list rows{""};
    rows.insert(rows.end(), lines->begin(), lines->end());
    return rows;
}

item_list read_study_pictures(std::string_view file_name) {
    item_list names{""};
    auto lines = read_lines(file_name, picture_line_length, study_picture_max);
    if (!lines) return names;
    for (const auto& line : *lines) {
        // Only the text before the first dot counts: "MAP.1.PCX" gives "MAP". A line such as
        // ".PCX" has an empty base and gets the same single space as an empty line, so entry n
        // stays line n.
        std::string base = split_fields(line, '.').front();
        names.push_back(base.empty() ? " " : base);
    }
    return names;
}

bool write_study_lines(std::string_view file_name, const std::vector<std::string>& lines) {
    return replace_text_file(file_name, lines);
}

} // namespace tq
