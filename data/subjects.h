// The subject list "tqseries.dat": one subject a line, field 0 its name, field 1 its prefix.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text_utils.h"

namespace tq {

inline constexpr std::string_view subject_list_file = "tqseries.dat";

/// Up to this many subjects the subject lists keep their plain keys; a longer list adds
/// type-ahead (common/type_ahead.h).
inline constexpr int plain_subject_rows = 99;

/// Field 0 of every line (split at commas) in file order, from element 1; a blank line gives
/// an empty row. Lines are read up to line_length characters (140 in the lesson menu and the
/// manager, 80 in the score viewer). nullopt when the file cannot be opened.
std::optional<item_list> read_subject_rows(int line_length = 140);

/// Field 1 of every line of at least two fields, in file order; empty when the file cannot be
/// opened.
std::vector<std::string> subject_prefixes();

/// Which of several lines naming the same subject gives its prefix.
enum class subject_match { first, last };

/// The prefix (field 1) of the subject whose line's field 0 equals the name exactly, case
/// counted. Only lines of at least two fields count. nullopt when no line matches or the file
/// cannot be opened.
std::optional<std::string> subject_prefix(std::string_view subject_name,
                                          subject_match match = subject_match::first,
                                          int line_length = 140);

/// One line of the subject list: field 0, and field 1 when the line has at least two fields.
struct subject_line {
    std::string name;
    std::optional<std::string> prefix;
};

/// The lines split into subject lines, in order.
std::vector<subject_line> subject_lines(const std::vector<std::string>& lines);

/// The subjects of the list, each name once, in the order the names first appear, each with
/// the prefix subject_prefix gives it (its first line of at least two fields); names no such
/// line gives a prefix are left out. One pass over the list, whatever its length; empty when
/// the file cannot be opened.
std::vector<std::pair<std::string, std::string>> listed_subjects();

/// Rewrites the subject list without the lines whose field 0 equals the name exactly (blank
/// lines and all other lines kept whole and in order). The list is replaced whole; false,
/// and the list unchanged, when it cannot be read or written.
bool remove_subject(std::string_view subject_name);

} // namespace tq
