// The Aiken reader: questions as teachers type them, and the ones it must refuse.
#include <gtest/gtest.h>

#include "interop/aiken_reader.h"

namespace tq::interop {
namespace {

// Feeds small texts to read_aiken and checks the question_bank it returns: accepted questions in
// one list, the others in a second with a reason and a line. The first test covers the forms a
// good question may take; the second puts a bad question ahead of a good one, so each case also
// shows that reading goes on after a refusal. Lines count from 1 and name the line where the
// question's text begins.
TEST(aiken_reader, reads_choices_in_either_form_and_questions_over_several_lines) {
    const question_bank bank = read_aiken(
        "Which is\n"
        "  the largest?\n"
        "A. One\n"
        "B) Two\n"
        "C.   Three  words here\n"
        "ANSWER: C\n"
        "Next?\n"
        "\n"
        "A) Yes\n"
        "\n"
        "B) No\n"
        "ANSWER: A\n");
    // The message is built only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(bank.refused.empty()) << bank.refused.front().reason;
    ASSERT_EQ(bank.questions.size(), 2u);
    const bank_question& q = bank.questions[0];
    EXPECT_EQ(q.line, 1);
    EXPECT_EQ(q.kind, question_kind::multiple_choice);
    EXPECT_EQ(q.text, "Which is the largest?");
    ASSERT_EQ(q.right.size(), 1u);
    EXPECT_EQ(q.right[0].text, "Three words here");
    ASSERT_EQ(q.wrong.size(), 2u);
    EXPECT_EQ(q.wrong[0].text, "One");
    EXPECT_EQ(q.wrong[1].text, "Two");
    EXPECT_EQ(bank.questions[1].line, 7);
    EXPECT_EQ(bank.questions[1].right[0].text, "Yes");
}

TEST(aiken_reader, refuses_questions_without_a_usable_answer_and_goes_on) {
    const struct {
        std::string aiken, reason;
        int line;
    } cases[] = {
        {"Q?\nA. a\nB. b\nANSWER: C\n", "\"ANSWER: C\" names no choice", 1},
        {"Q?\nA. a\nB. b\nANSWER: a\n", "\"ANSWER: a\" names no choice", 1},
        {"Q?\nA. a\nA. b\nANSWER: A\n", "two choices have the letter of the answer", 1},
        {"Q?\nANSWER: A\n", "\"ANSWER:\" before any choice", 1},
        {"\n\nQ?\nA. a\nB. b\n", "no \"ANSWER:\" line after the choices", 3},
        // "A.b" has no space: a text line, so the question never gets choices.
        {"Q?\nA.b\nANSWER: A\n", "\"ANSWER:\" before any choice", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aiken);
        // No blank line parts the two questions. In the case without an "ANSWER:" line, it is the
        // text "Good?" after the choices that shows the bad question is over.
        const question_bank bank = read_aiken(c.aiken + "Good?\nA. yes\nB. no\nANSWER: A\n");
        ASSERT_EQ(bank.refused.size(), 1u);
        EXPECT_EQ(bank.refused[0].reason, c.reason);
        EXPECT_EQ(bank.refused[0].line, c.line);
        ASSERT_EQ(bank.questions.size(), 1u);
        EXPECT_EQ(bank.questions[0].text, "Good?");
    }
}

} // namespace
} // namespace tq::interop
