// The subject list: subject rows, the prefix of a subject, removing a subject's lines.
#include "data/subjects.h"

#include <unordered_map>

#include "data/line_files.h"

namespace tq {

std::optional<item_list> read_subject_rows(int line_length) {
    auto lines = read_lines(subject_list_file, line_length);
    if (!lines) return std::nullopt;
    item_list rows{""};
    // A line without a comma is one field, so its whole text becomes the row. A blank line still
    // pushes an empty row, which keeps row n in step with line n.
    for (const auto& line : *lines) rows.push_back(split_fields(line, ',').front());
    return rows;
}

std::vector<std::string> subject_prefixes() {
    std::vector<std::string> prefixes;
    // value_or returns the vector by value, so the range-for keeps it alive for the whole loop; a
    // reference into the temporary optional would dangle.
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
        // For "Biology,BIO" followed by "Biology,BI2", first stops here with BIO, while last goes
        // on and lets the later line overwrite it with BI2.
        if (match == subject_match::first) break;
    }
    return prefix;
}

std::vector<subject_line> subject_lines(const std::vector<std::string>& lines) {
    std::vector<subject_line> subjects;
    subjects.reserve(lines.size());
    for (const auto& line : lines) {
        auto fields = split_fields(line, ',');
        subject_line subject{std::move(fields[0]), std::nullopt};
        if (fields.size() >= 2) subject.prefix = std::move(fields[1]);
        subjects.push_back(std::move(subject));
    }
    return subjects;
}

std::vector<std::pair<std::string, std::string>> listed_subjects() {
    const auto lines = read_lines(subject_list_file, 140);
    if (!lines) return {};
    std::vector<subject_line> named;             // each name once, at its first line
    std::unordered_map<std::string, std::size_t> place; // name -> its element of `named`
    for (subject_line& line : subject_lines(*lines)) {
        // emplace adds only a new name, paired with the index its line is about to take in
        // `named`; for a repeated name `at` is the earlier entry. The key is a copy of line.name,
        // so moving the line afterwards leaves the map intact.
        const auto [at, added] = place.emplace(line.name, named.size());
        if (added)
            named.push_back(std::move(line));
        else if (!named[at->second].prefix)
            named[at->second].prefix = std::move(line.prefix);
    }
    std::vector<std::pair<std::string, std::string>> subjects;
    for (subject_line& s : named)
        if (s.prefix) subjects.emplace_back(std::move(s.name), std::move(*s.prefix));
    return subjects;
}

bool remove_subject(std::string_view subject_name) {
    // Lines must come back whole because they are written back: under a shorter limit the tail of
    // a long line would become a line of its own in the new list.
    auto lines = read_lines(subject_list_file, whole_line_length);
    if (!lines) return false;
    std::vector<std::string> kept;
    for (auto& line : *lines)
        if (split_fields(line, ',').front() != subject_name) kept.push_back(std::move(line));
    // A name that matches no line still rewrites the list with the same lines, so true means the
    // list was written, not that a subject was removed.
    return replace_text_file(subject_list_file, kept);
}

} // namespace tq
