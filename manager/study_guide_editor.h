// The study guide editor: the study text and its picture list.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tq {

/// The study guide files of a lesson made for a study guide saved as a new lesson, and how
/// the supervisor is told of that lesson ("lesson 4 of World Geography").
struct new_study_guide_files {
    std::string text_file, picture_list_file, lesson;
};

/// Makes a new lesson for the study guide (a copy of the lesson being edited) and answers its
/// study guide files; nullopt, having told the user why, when it could not be made.
using new_lesson_maker = std::function<std::optional<new_study_guide_files>()>;

/// Edits the study text file and the picture list file in a text window of width × height
/// cells at left column, top row. A save that finds either file changed by another program
/// since it was loaded asks whether to keep that change, write over it, or (with
/// `new_lesson`; without it the answer goes back to editing) save the study guide with a new
/// lesson. Returns 1.
int edit_study_guide(const std::string& text_file, const std::string& picture_list_file,
                     int left, int top, int width, int height,
                     const new_lesson_maker& new_lesson = {});

} // namespace tq
