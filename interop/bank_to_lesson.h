// A question bank as the items of a lesson file, within what a lesson can hold.
#pragma once

#include <vector>

#include "data/lesson_file.h"
#include "interop/question_bank.h"

namespace tq::interop {

/// What a lesson holds besides its items (max_lesson_items): a question of 127 characters;
/// answers and remarks of 54 (the width of the answer field and of a choice).
inline constexpr std::size_t question_limit = 127;
inline constexpr std::size_t answer_limit = 54;
/// An item's prompt; its picture's name (a DOS name: 8 letters, a dot and 3 more).
inline constexpr std::size_t prompt_limit = 64;
inline constexpr std::size_t picture_limit = 12;

struct lesson_import {
    std::vector<lesson_file_item> items;
    std::vector<refusal> refused; // the bank's and these, in line order
    /// Texts of the items written with other letters ("São Paulo written as Sao Paulo") and
    /// accepted answers left out, with the line of their question, in line order.
    std::vector<refusal> respelled;
};

/// The items of the bank's questions in file order, numbered from 1 and asked in practice and
/// test ("B") with no picture, unless the question carries a TQ export's code letters, prompt
/// and picture, which are kept: multiple choice as the right answer and up to three wrong ones with their
/// feedback as remarks; short answer as up to four accepted answers joined with "|"
/// (repeated ones count once, and so do plain ones that differ only in letter case when
/// there would be more than four; "*text*" becomes the lesson's "contains" answer "*text"); true/false as the choice of "True" and "False" with the
/// feedback of the wrong one. Texts come out in code page 437, a letter it lacks written
/// without its marks (noted in `respelled`); an accepted answer with no spelling there is
/// left out (noted). A question the lesson cannot hold is refused with a reason: more than
/// four choices or accepted answers, a text over its limit, a character without a spelling
/// in code page 437 in its text, a choice or a remark, "@" in a choice or remark, "|" in an
/// answer, another wildcard, beyond the 30th item.
lesson_import make_lesson_items(const question_bank& bank);

} // namespace tq::interop
