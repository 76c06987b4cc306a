// The lesson editor.
#pragma once

#include <string>

namespace tq {

/// Edits the lesson file (created when it does not exist yet) of the subject; the subject
/// name is only shown.
void edit_lesson(const std::string& lesson_file, const std::string& subject_name,
                 const std::string& prefix, int lesson_number);

} // namespace tq
