// The study guide editor: the study text and its picture list.
#pragma once

#include <string>

namespace tq {

/// Edits the study text file and the picture list file in a text window of width × height
/// cells at left column, top row. Returns 1.
int edit_study_guide(const std::string& text_file, const std::string& picture_list_file,
                     int left, int top, int width, int height);

} // namespace tq
