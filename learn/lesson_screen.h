// Pieces of the lesson form that the practice, the test and the question area share: building
// and closing the screen, the sound switch, the position icons, reading a reply, and the
// rules that judge a typed answer.
#pragma once

#include <string>
#include <string_view>

#include "data/lesson_file.h"

namespace tq {

/// A fill-in item has no wrong answers: the student types the answer.
bool is_fill_in(const lesson_item& item);

/// Whether the item names a picture of its own.
bool has_picture(const lesson_item& item);

/// Whether the answer button at screen position k (0 to 3 for A to D) is shown for the item.
bool shows_choice(const lesson_item& item, int k);

/// The position number 1 to 10 that a position icon replies, 0 for any other reply.
int position_number(std::string_view reply);

/// The item at a screen position (0 to 9).
lesson_item& item_at(loaded_lesson& lesson, int position);

/// Whether one of the item's accepted answers takes the answer: one beginning with "*" when
/// the answer contains the rest of it (case counted), any other when both are equal ignoring
/// case.
bool alternatives_accept(const lesson_item& item, std::string_view answer);

/// Reads a reply holding a decimal number (0 when it holds none).
int read_number_reply();

/// Sets the lesson form's keys, runs its input and answers the reply (at most 3 characters).
std::string read_lesson_reply();

/// What a practice or a test holds while it runs: the lesson, where it comes from, its mode
/// and the current position.
struct lesson_run {
    loaded_lesson lesson;
    std::string prefix;
    int lesson_number = 0;
    lesson_mode mode = lesson_mode::practice;
    int position = 0;

    lesson_item& current() { return item_at(lesson, position); }
    /// Makes p the current position and shows its question.
    void show(int p);
};

/// Opens "NEW_LESS.AID" with the subject, the lesson title and its description.
void open_lesson_screen(std::string_view subject_name, const lesson_header& header);

/// Merges the answer forms, the hint, the input field and the sound picture, covers the
/// answer area and shows the screen.
void merge_answer_forms();

/// Hides, closes and shows again: the lesson form goes.
void close_lesson_screen();

/// The sound picture for the switch's state (not on the CGA display).
void merge_sound_picture();

/// Switches the sound over, shows its picture and starts input again at the first field.
void switch_sound();

/// The place ("row,column") of the position icon of position number 1 to 10.
std::string icon_place(int position_number);

/// Draws the icon of an item state (1 to 4) at a place.
void merge_icon(item_state state, std::string_view place);

/// Draws again the icon of position number n (1 to 10) when its item is not open.
void repaint_icon(const loaded_lesson& lesson, int position_number);

/// The lines "YOUR ANSWER: %s" (when the item has an answer, or a blank line when
/// `blank_when_empty`) and, with `best`, "BEST ANSWER: %s", in the answer colour.
void show_answer_lines(const lesson_item& item, bool blank_when_empty, bool best);

} // namespace tq
