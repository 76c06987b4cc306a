// The ten questions of a practice or a test, loaded for the student.
#pragma once

#include <optional>
#include <string_view>

#include "data/lesson_file.h"

namespace tq {

/// Loads the lesson on the display in use; a lesson with too few questions for the mode is
/// told in the "INCOMPLETE LESSON" box. nullopt is "no lesson".
std::optional<loaded_lesson> lesson_questions(std::string_view file_name, lesson_mode mode);

} // namespace tq
