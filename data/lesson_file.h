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
    int state = 0; // 0 open, 1 right first try, 2 right second, 3 failed/late, 4 answered (test)
};

struct lesson_header {
    std::string title;
    std::string description;
    int item_count = 0;
};

struct loaded_lesson {
    lesson_header header;
    std::vector<lesson_item> items;        // in file order
    std::array<int, 10> question_order{};  // item indexes for screen positions 1 to 10
};

/// Loads a lesson for practice or test, showing the "INCOMPLETE LESSON" messages;
/// nullopt is "no lesson".
std::optional<loaded_lesson> load_lesson(std::string_view file_name, lesson_mode mode);

} // namespace tq
