// The question area of the lesson form "NEW_LESS.AID", shared by the practice and the test,
// and the feedback that rewards or corrects a try in the practice.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "data/lesson_file.h"

namespace tq {

/// Shows the question at screen position `position` (0 to 9): the item `order[position]` of
/// `items`, with its number, prompt, question, picture (or "S_TQ.IMG") and either the input
/// field (fill-in item; with the hint button in the practice) or its answers at A to D.
void show_question(const std::vector<lesson_item>& items, int position,
                   const std::array<int, 10>& order, lesson_mode mode);

/// A right answer at try `tries` for the position `position`: plays the rising sweep while the
/// sound switch is on, draws a reward picture and the position icon, adds 10 points at the
/// first try and 5 at the second, counts the position finished. Returns the new item state:
/// right at the first or second try, or late from the third on.
item_state show_right_feedback(int tries, int position, int& score, int& finished);

/// A wrong answer at try `tries`: plays the falling sweep while the sound switch is on and
/// draws a correcting picture, with the remark on up to three lines when there is one. Once
/// the tries are used up (`tries` at least `choices` - 1) the position icon shows it failed,
/// the position counts as finished and the result is late_or_wrong; otherwise it stays open.
item_state show_wrong_feedback(std::string_view remark, int tries, int position, int& finished,
                               int choices);

} // namespace tq
