// The lessons panel of the system-manager menu: adding, editing and deleting a lesson of the
// current subject (the one the last subject picker chose).
#pragma once

#include <string>

#include "manager/lesson_editor.h"

namespace tq {

/// The editor the lesson actions run: `edit_lesson`, or a stand-in in tests.
using lesson_editor_entry = void (*)(const std::string& lesson_file,
                                     const std::string& subject_name, const std::string& prefix,
                                     int lesson_number);

/// "ALE": runs the lesson editor on the number one above the subject's highest lesson file.
void add_lesson(lesson_editor_entry editor = edit_lesson);

/// "ELE": the supervisor picks a lesson and the lesson editor runs on it.
void edit_existing_lesson(lesson_editor_entry editor = edit_lesson);

/// "DLE": the supervisor picks a lesson and, once confirmed, its lesson file, study text and
/// study picture list are deleted.
void delete_lesson();

} // namespace tq
