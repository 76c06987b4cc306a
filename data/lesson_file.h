// Lesson files "%sles.%d": header, items of nine lines, and the ten questions of a practice
// or a test drawn from them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

enum class lesson_mode { practice, test };

/// Where a question stands. Its number names the icon its position shows ("ICO%d.IMG").
enum class item_state {
    open = 0,             // not answered yet
    right_first_try = 1,  // 10 points in practice; right, in a scored test
    right_second_try = 2, // 5 points in practice
    late_or_wrong = 3,    // right only after two tries, or missed; wrong, in a scored test
    answered = 4,         // a test's answer given, not yet scored
};

struct answer_slot {
    std::string answer;
    std::string remark;
};

/// One question of a loaded lesson.
struct lesson_item {
    std::string code;
    std::string prompt;
    std::string question;
    std::vector<std::string> alternatives; // accepted answers, the first is the correct one
    std::array<answer_slot, 4> slots;      // slot 0: correct answer; 1..3: wrong answers
    std::string picture;                   // name + ".cic" (CGA) or ".pic"
    std::array<int, 4> order{0, 1, 2, 3};  // slot shown at screen position A, B, C, D
    int choice_count = 0;                  // practice: non-empty slots, 4 for a fill-in item
    std::string student_answer;
    item_state state = item_state::open;
};

struct lesson_header {
    std::string title;
    std::string description;
    int item_count = 0;
};

struct loaded_lesson {
    lesson_header header;
    std::vector<lesson_item> items;        // in file order
    std::array<int, 10> question_order{};  // indexes into items for screen positions 1 to 10
};

/// Whether an item of that code is asked in that mode: the practice leaves out items coded
/// "...T" or "...TX", the test "...P" or "...PX".
bool belongs_to(std::string_view code, lesson_mode mode);

/// All entries of the pool in an order drawn from the program's random numbers.
std::vector<int> drawn(std::vector<int> pool);

/// What loading a lesson for practice or test gives: its questions, or why there are none.
struct lesson_load {
    std::optional<loaded_lesson> lesson;
    /// The text of the "INCOMPLETE LESSON" message when the lesson has too few questions for
    /// the mode; empty when it loaded or when its file could not be read.
    std::string shortfall;
};

/// Loads a lesson for practice or test; pictures are named for the CGA display (".cic") or
/// the EGA one (".pic").
lesson_load load_lesson(std::string_view file_name, lesson_mode mode, bool cga_display);

/// The title of the message box that shows a lesson_load's shortfall.
inline constexpr std::string_view incomplete_lesson_title = "INCOMPLETE LESSON";

/// The lesson file name of a lesson: "%sles.%d".
std::string lesson_file_name(std::string_view prefix, int lesson_number);

/// One item of a lesson file as stored (nine lines).
struct lesson_file_item {
    std::string code;                // line 1: item number, type letter, optional "X"
    std::string prompt;              // line 2
    std::string question;            // line 3
    std::string answers;             // line 4: accepted answers separated by "|"
    std::array<answer_slot, 3> wrong; // lines 5-7: B, C, D; answer "@" remark
    std::string picture;             // line 8 as stored; the writer keeps the text before "."
};

/// The items a lesson file holds at most.
inline constexpr int max_lesson_items = 30;

/// A whole lesson file as stored: what the lesson editor loads and saves.
struct lesson_file_contents {
    std::string title;       // line 1
    std::string description; // line 2
    std::string reserved;    // line 3, written empty
    std::vector<lesson_file_item> items;
};

/// Reads a lesson file, lines up to 140 characters: at most 30 items, fewer when the count or
/// the file ends earlier (an item cut off by the end of the file is dropped). A wrong-answer
/// line is split at "@": the answer, then the remark (empty without "@"). nullopt when the
/// file cannot be opened.
std::optional<lesson_file_contents> read_lesson_file(std::string_view file_name);

/// Writes the lesson file whole (replacing an old one; the old file stays when this fails):
/// title, description, an empty line, the item count, then nine lines an item, the wrong
/// answers as the answer followed by "@" and the remark only when the remark is not empty,
/// and as an empty line when the answer is empty (a remark alone would read back as a choice
/// without an answer), the picture as its text before the first ".", an empty separator line.
/// Texts are written as given; line ends inside them become spaces. At most 30 items are
/// written.
bool write_lesson_file(std::string_view file_name, const lesson_file_contents& lesson);

} // namespace tq
