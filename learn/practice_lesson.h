// Practice mode: ten drawn questions with immediate feedback and hints; nothing recorded.
#pragma once

#include <string_view>

namespace tq {

void practice_lesson(std::string_view subject_prefix, int lesson_number,
                     std::string_view subject_name);

} // namespace tq
