// The item form of the lesson editor: the lesson being edited, how one of its items is shown
// in "LESS_ED.AID" and read back from it, and the green markers of the complete items.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/lesson_file.h"

namespace tq {

/// Item slots of a lesson; slot s is item number s + 1.
inline constexpr int lesson_slots = max_lesson_items;
/// Items on one page of the item index panel.
inline constexpr int items_per_page = 10;

/// One item slot of the editor. In `item`, `answers` is answer A as typed (accepted answers
/// separated by "|") and `picture` the picture file name with its extension, empty for none.
struct item_slot {
    lesson_file_item item;
    bool complete = false; // the item is saved
};

/// The lesson held by the editor from its start to its end.
struct edited_lesson {
    std::string title;
    std::string description;
    std::array<item_slot, lesson_slots> slots;
};

/// The type letter of an item code: 'T', 'P' or 'B' when it is the last or the second-to-last
/// character (a "T" before a "P" before a "B" when the code holds several), else 0.
char type_letter(std::string_view code);

/// True when the correct answer holds alternatives ("|") or wildcards ("*"): such an answer
/// is typed, never chosen, and the item has no wrong answers.
bool typed_answer(std::string_view answer);

/// Switches the fields of the wrong answers B to D on, or off for a typed answer.
void switch_wrong_answers(std::string_view answer);

/// Fills the form with the lesson's header and the item of the slot.
void show_lesson_item(const edited_lesson& lesson, int slot);

/// Reads the form back into the header and the item of the slot (its code becomes the slot's
/// number with the type letter and must flag of the form), updates the item's complete flag
/// and, when it is complete, draws its marker on the page that begins at page_start.
void read_back_item(edited_lesson& lesson, int slot, int page_start);

/// Draws the markers of the complete items of the page that begins at page_start (on the
/// CGA display their places are asked for, no marker is drawn).
void draw_item_markers(const edited_lesson& lesson, int page_start);

} // namespace tq
