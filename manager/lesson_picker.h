// The lesson picker of the manager.
#pragma once

#include <string>

namespace tq {

/// Lets the supervisor choose a lesson of the subject with this prefix, under the title; on a
/// choice sets lesson_file to "%sLES.%d" and returns the lesson number, else returns 0.
int select_lesson(const std::string& prefix, std::string& lesson_file, const std::string& title);

} // namespace tq
