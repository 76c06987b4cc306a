// Adding, editing and deleting lessons of the current subject. The lesson editor deletes the
// subject's lesson catalogue when a save changes what it lists, a deletion always does, so that
// the next reader rebuilds it from the lesson files with the current titles.
#include "manager/lesson_actions.h"

#include <string>

#include "common/course_lock.h"
#include "common/dialogs.h"
#include "data/lesson_catalogue.h"
#include "manager/lesson_picker.h"
#include "manager/manager_state.h"
#include "manager/subject_files.h"
#include "platform/line_reader.h"
#include "platform/machine.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr int title_line_length = 140;

// The lesson's title: the first line of its lesson file; empty when it cannot be read.
std::string lesson_title(const std::string& lesson_file) {
    std::string title;
    if (auto file = files().open(lesson_file, file_mode::read)) read_line(title, title_line_length, *file);
    return title;
}

} // namespace

void add_lesson(lesson_editor_entry editor) {
    const manager_state& s = manager();
    if (s.subject_prefix.empty()) return;
    const auto number = new_lesson_number(s.subject_prefix);
    if (!number) {
        message_box("NO LESSON NUMBER", "No lesson number is left above the highest one.");
        return;
    }
    editor(s.subject_prefix + "LES." + std::to_string(*number), s.subject_name, s.subject_prefix,
           *number);
}

void edit_existing_lesson(lesson_editor_entry editor) {
    manager_state& s = manager();
    if (s.subject_prefix.empty()) return;
    const int number = select_lesson(s.subject_prefix, s.lesson_file, "SELECT LESSON TO BE EDITED");
    if (number != 0) editor(s.lesson_file, s.subject_name, s.subject_prefix, number);
}

void delete_lesson() {
    manager_state& s = manager();
    if (s.subject_prefix.empty()) return;
    const int chosen = select_lesson(s.subject_prefix, s.lesson_file, "SELECT LESSON TO BE DELETED");
    if (chosen == 0) return;
    const std::string number = std::to_string(chosen);
    const std::string question = "Are you sure you want to delete lesson #" + number + ", " +
                                 lesson_title(s.lesson_file) + "?";
    if (yes_no_box("CONFIRM DELETION", question) != 'Y') return;
    // Under the lock, so that no reader rebuilds the catalogue from half-deleted files.
    const auto lock = lock_for_change("The deletion");
    if (!lock) return;
    for (const char* kind : {"LES.", "TXT.", "PIC."}) files().remove(s.subject_prefix + kind + number);
    delete_lesson_catalogue(s.subject_prefix);
}

} // namespace tq
