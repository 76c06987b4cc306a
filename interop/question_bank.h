// A question bank as read from a GIFT or Aiken file, before it becomes a lesson: the questions
// the readers understood and the ones they refused, each with the line where it begins.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tq::interop {

enum class question_kind { multiple_choice, short_answer, true_false };

struct bank_answer {
    std::string text;
    std::string feedback; // shown when this answer is chosen; empty for none
};

/// One question, texts in UTF-8 with escapes undone and white space runs made single spaces.
struct bank_question {
    int line = 0; // first line of the question in its file
    question_kind kind = question_kind::multiple_choice;
    std::string text;
    /// Multiple choice: the one right answer. Short answer: every accepted answer, in order.
    /// True/false: "True" or "False", with the feedback for a right answer.
    std::vector<bank_answer> right;
    /// Multiple choice: the wrong choices. True/false: the other value, with the feedback for
    /// a wrong answer. Short answer: none.
    std::vector<bank_answer> wrong;
    /// What a TQ export says of the lesson item beyond the question ("// tq ..." lines before
    /// it in GIFT); unset where the file says nothing. The item code's letters after its
    /// number (its use in practice and test, and the must flag), the prompt, the picture.
    std::optional<std::string> use, prompt, picture;
};

/// A question that cannot become a lesson item, and why, in a few words.
struct refusal {
    int line = 0;
    std::string reason;
};

struct question_bank {
    std::string category; // the first category the file names (GIFT "$CATEGORY:"), or empty
    std::optional<std::string> title, description; // of a TQ export ("// tq title: ...")
    std::vector<bank_question> questions;
    std::vector<refusal> refused;
};

} // namespace tq::interop
