// The subject list: subject rows, the prefix of a subject, removing a subject's lines.
#include "data/subjects.h"

#include "data/line_files.h"

namespace tq {

std::optional<item_list> read_subject_rows(int line_length) {
    auto lines = read_lines(subject_list_file, line_length);
    if (!lines) return std::nullopt;
    item_list rows{""};
    for (const auto& line : *lines) rows.push_back(split_fields(line, ',').front());
    return rows;
}

std::vector<std::string> subject_prefixes() {
    std::vector<std::string> prefixes;
    for (const auto& line : read_lines(subject_list_file, whole_line_length).value_or(std::vector<std::string>{})) {
        const auto fields = split_fields(line, ',');
        if (fields.size() >= 2) prefixes.push_back(fields[1]);
    }
    return prefixes;
}

std::optional<std::string> subject_prefix(std::string_view subject_name, subject_match match,
                                          int line_length) {
    auto lines = read_lines(subject_list_file, line_length);
    if (!lines) return std::nullopt;
    std::optional<std::string> prefix;
    for (const auto& line : *lines) {
        const auto fields = split_fields(line, ',');
        if (fields.size() < 2 || fields[0] != subject_name) continue;
        prefix = fields[1];
        if (match == subject_match::first) break;
    }
    return prefix;
}

bool remove_subject(std::string_view subject_name) {
    auto lines = read_lines(subject_list_file, whole_line_length);
    if (!lines) return false;
    std::vector<std::string> kept;
    for (auto& line : *lines)
        if (split_fields(line, ',').front() != subject_name) kept.push_back(std::move(line));
    return replace_text_file(subject_list_file, kept);
}

} // namespace tq
