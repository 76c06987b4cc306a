// Study material of a lesson: the study text "%stxt.%d" and the study picture list "%spic.%d".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_utils.h"

namespace tq {

inline constexpr int study_text_max_lines = 160;
inline constexpr int study_picture_max = 15;

std::string study_text_file_name(std::string_view prefix, int lesson_number);    // "%stxt.%d"
std::string study_picture_file_name(std::string_view prefix, int lesson_number); // "%spic.%d"

/// Lines 1..n of a study text (element 0 unused), at most max_lines, each read up to
/// line_length characters (a longer line continues as the next one). Empty lines stay empty
/// texts: the viewer shows them as the byte 0xFF. nullopt when the file cannot be opened.
std::optional<item_list> read_study_text(std::string_view file_name, int line_length = 140,
                                         int max_lines = study_text_max_lines);

/// Picture base names 1..n (element 0 unused), at most 15: each line's text before its first
/// "."; an empty line gives one space (a name whose files never exist). Only element 0 when
/// the file cannot be opened.
item_list read_study_pictures(std::string_view file_name);

/// Writes the lines, each followed by a line end, replacing the file whole. False (the old
/// file unchanged) when it could not be written. Used for the study text and the picture list.
bool write_study_lines(std::string_view file_name, const std::vector<std::string>& lines);

} // namespace tq
