// Test mode: ten questions, scored at the end, recorded in the player file.
#pragma once

#include <string_view>

namespace tq {

void take_test(std::string_view lesson_file, std::string_view subject_prefix, int lesson_number,
               std::string_view subject_name);

} // namespace tq
