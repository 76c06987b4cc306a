// A lesson of ten items written into the test's course folder, and the replies the question
// screen asks for. With every random number 0 the questions come in file order and each item
// shows its correct answer at A; the wrong answers follow in reverse file order (4 choices:
// A slot 0, B slot 3, C slot 2, D slot 1; 3 choices: A 0, B 2, C 1; 2 choices: A 0, B 1).
#pragma once

#include <string>
#include <vector>

#include "data/lesson_file.h"
#include "tests/support/test_machine.h"

namespace tq::testing {

struct fixture_item {
    std::string answers;            // line 4: accepted answers separated by "|"
    std::vector<std::string> wrong; // lines 5 to 7, "answer@remark"
    std::string picture;            // line 8
    std::string code = "1B";
};

/// Position (file order) 0: four choices, "Paris", with a remark on "London" (at D).
/// 1: two choices "True"/"False". 2: fill-in "cat" with the wildcard "*kitt". 3: three choices
/// "7" (A), "8" (B), "6" (C). 4: four choices with the wrong answer "PARIS" (at D).
/// 5 to 9: fill-in items "dog", "red", "blue", "sun", "moon".
std::vector<fixture_item> ten_items();

/// The lesson file text: title "Capitals", description "Cities and more", the items with
/// prompts "Prompt N" and questions "Question N" (N from 1).
std::string lesson_text(const std::vector<fixture_item>& items);

/// Writes the lesson as "GEOLES.1" and makes every random number 0.
void write_lesson(test_machine& machine, const std::vector<fixture_item>& items = ten_items());

/// The first commands of both screens: the lesson form with the subject "Geography".
std::vector<std::string> screen_start();

/// The answer forms, input field and covers merged after the screen's own forms (EGA, sound on).
const std::vector<std::string>& answer_forms();

/// Queues the "XVAR" answers that showing this item asks for: every form is on the screen.
void reply_question(fake_screen& screen, const fixture_item& item, lesson_mode mode);

/// Whether `part` occurs in `all` in this order (other commands may come between).
bool in_order(const std::vector<std::string>& all, const std::vector<std::string>& part);

/// The first frequency of each sweep in a log of tones (a sweep ends with "tone 0").
std::vector<int> sweep_starts(const std::vector<std::string>& log);

/// How many times the command was sent.
long count_of(const std::vector<std::string>& all, std::string_view command);

} // namespace tq::testing
