// The lessons panel of the system-manager menu: adding, editing and deleting a lesson of the
// current subject (the one the last subject picker chose).
#pragma once

namespace tq {

/// "ALE": runs the lesson editor on the number one above the subject's highest lesson file.
void add_lesson();

/// "ELE": the supervisor picks a lesson and the lesson editor runs on it.
void edit_existing_lesson();

/// "DLE": the supervisor picks a lesson and, once confirmed, its lesson file, study text and
/// study picture list are deleted.
void delete_lesson();

} // namespace tq
