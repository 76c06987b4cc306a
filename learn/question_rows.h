// The rows of the study viewer's question pane, built from the items of a lesson file.
#pragma once

#include <vector>

#include "data/lesson_file.h"
#include "text/text_utils.h"

namespace tq {

/// The most rows the question pane holds; further rows are not added.
inline constexpr int question_rows_max = 115;

/// Rows 1..n (element 0 unused): for each item, numbered from 1, the first three lines of its
/// prompt wrapped at 51 columns; the first three lines of its question wrapped at 47, the
/// first as "%d.  %s" (preceded by the byte 0xFF below item 10 so that the numbers line up),
/// the others as "     %s"; then a row holding the byte 0xFF. No question row for an empty
/// question.
item_list question_rows(const std::vector<lesson_file_item>& items);

} // namespace tq
