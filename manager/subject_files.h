// Finding the files of one subject by their stem. The subject prefix is taken literally, so a
// prefix holding "*" or "?" never reaches the files of other subjects.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

/// The files of the course folder whose name, up to its last dot, equals the stem ignoring
/// case ("ALGles" finds "ALGLES.1" and "algles.12", not "ALGBLES.1"); names in upper case.
std::vector<std::string> files_with_stem(std::string_view stem);

/// The highest number that ends a file of the stem ("ALGles.7" gives 7; an ending that is not
/// a number counts as 0); 0 when there is no such file.
int highest_file_number(std::string_view stem);

/// The number of a new lesson of the subject: one above the highest number of its lesson
/// files; nullopt when that would be beyond the largest number.
std::optional<int> new_lesson_number(std::string_view prefix);

} // namespace tq
