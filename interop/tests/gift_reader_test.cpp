// The GIFT reader: one table of questions it understands, one of those it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interop/gift_reader.h"

namespace tq::interop {
namespace {

// Runs GIFT texts through read_gift and compares the bank with expected values. shown flattens a
// list of answers into one string, such as "[a#yes][b]", so that their texts, remarks, order and
// number are checked in one comparison. Two tables hold single questions, the first those that can
// be read and the second those refused. The last test reads a whole file, where blank lines,
// comments and category lines decide where questions begin.
std::string shown(const std::vector<bank_answer>& answers) {
    std::string out;
    for (const auto& a : answers) out += "[" + a.text + (a.feedback.empty() ? "" : "#" + a.feedback) + "]";
    return out;
}

// The kind follows from what the braces hold: right answers alone make a short answer, right and
// wrong ones a multiple choice. A number after "#" is kept as a short answer, and a true-false
// question becomes a right and a wrong choice.
TEST(gift_reader, reads_each_kind_of_question_it_can_hold) {
    using k = question_kind;
    // A weight outranks the sign before it: "~%100%a" is right despite its tilde, while 0 and -50
    // percent are wrong. In "{false#wrong#right}" the first remark goes to the wrong choice, True,
    // and the second to the right one, False. The remark of a numeric answer and the general one
    // after "####" are dropped.
    const struct {
        std::string gift;
        question_kind kind;
        std::string text, right, wrong;
    } cases[] = {
        {"Q? {=a ~b ~c}", k::multiple_choice, "Q?", "[a]", "[b][c]"},
        {"::T1:: Q? {~b#no =a#yes}", k::multiple_choice, "Q?", "[a#yes]", "[b#no]"},
        {"::A\\:B:: Q? {=a ~b}", k::multiple_choice, "Q?", "[a]", "[b]"},
        {"Q? {=%100%a ~%0%b ~%-50%c}", k::multiple_choice, "Q?", "[a]", "[b][c]"},
        {"Q? {~%100%a ~b}", k::multiple_choice, "Q?", "[a]", "[b]"},
        {"Q? {=a =b}", k::short_answer, "Q?", "[a][b]", ""},
        {"Q? {=a#Well done}", k::short_answer, "Q?", "[a#Well done]", ""},
        {"Q? {T}", k::true_false, "Q?", "[True]", "[False]"},
        {"Q? {false#wrong#right}", k::true_false, "Q?", "[False#right]", "[True#wrong]"},
        {"Q? {TRUE####general}", k::true_false, "Q?", "[True]", "[False]"},
        {"Q? {#42}", k::short_answer, "Q?", "[42]", ""},
        {"Q? {#-1.5#feedback}", k::short_answer, "Q?", "[-1.5]", ""},
        // Escapes, in text and answers; "\n" breaks a line, which becomes a space.
        {"a \\= b\\nc \\~ \\# \\{\\} \\\\ d? {=\\{x\\} ~y\\#1 ~z\\=}", k::multiple_choice,
         "a = b c ~ # {} \\ d?", "[{x}]", "[y#1][z=]"},
        // Missing word, lines and white space.
        {"The {=cat ~dog} sat.", k::multiple_choice, "The _____ sat.", "[cat]", "[dog]"},
        {"  Line one\n\tline two\r\n{\n  =a\n  ~b # why \n}", k::multiple_choice,
         "Line one line two", "[a]", "[b#why]"},
        {"[html]<p>Is <b>this</b> it?</p><p>Yes.</p>{=<i>a</i> ~b &amp; c}", k::multiple_choice,
         "Is this it? Yes.", "[a]", "[b & c]"},
        {"[plain]<b> stays {=a ~b}", k::multiple_choice, "<b> stays", "[a]", "[b]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gift);
        const question_bank bank = read_gift(c.gift);
        // This stops the case when there is no question, since front() below needs one.
        ASSERT_EQ(bank.questions.size(), 1u);
        EXPECT_TRUE(bank.refused.empty()) << bank.refused.front().reason;
        const bank_question& q = bank.questions.front();
        EXPECT_EQ(q.kind, c.kind);
        EXPECT_EQ(q.text, c.text);
        EXPECT_EQ(shown(q.right), c.right);
        EXPECT_EQ(shown(q.wrong), c.wrong);
    }
}

TEST(gift_reader, refuses_what_a_lesson_cannot_hold_with_its_reason) {
    // Close neighbours of readable questions are among these: "{=a =b}" is a short answer, but a
    // wrong choice beside two right ones makes it "several right answers". Two halves of 50
    // percent do not add up to a right answer either; they are partial credit.
    const struct {
        std::string gift, reason;
    } cases[] = {
        {"Write an essay. {}", "essay question: no answer to check"},
        {"Match. {=a -> 1 =b -> 2}", "matching question"},
        {"Year? {#1500:50}", "numeric question with a range or tolerance"},
        {"Year? {#1500..1600}", "numeric question with a range or tolerance"},
        {"Year? {#=1500 =%50%1501}", "numeric question with a range or tolerance"},
        {"Just some text.", "no answer block: a description, not a question"},
        {"Q? {=a ~b", "the answer block has no closing \"}\""},
        {"Q? {~%50%a ~%50%b ~c}", "partial credit for an answer"},
        {"Q? {=a =%50%b}", "partial credit for an answer"},
        {"Q? {=a =b ~c}", "several right answers"},
        {"Q? {~a ~b}", "no right answer"},
        {"Q? {=a} and {=b}", "a second answer block"},
        {"Q? {a}", "an answer without \"=\" or \"~\" before it"},
        {"Q? {=a ~}", "an empty answer"},
        {"{=a ~b}", "no question text"},
        {"::Title Q? {=a}", "a title without its closing \"::\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gift);
        const question_bank bank = read_gift(c.gift);
        EXPECT_TRUE(bank.questions.empty());
        ASSERT_EQ(bank.refused.size(), 1u);
        EXPECT_EQ(bank.refused.front().reason, c.reason);
        // Each text is a single line, so the line is 1 even when the block never closes.
        EXPECT_EQ(bank.refused.front().line, 1);
    }
}

TEST(gift_reader, parts_questions_at_blank_lines_outside_answer_blocks) {
    // The byte order mark stands directly before the first comment, which must still be recognised
    // as one.
    const std::string file =
        "\xEF\xBB\xBF// a comment\r\n"
        "$CATEGORY: $course$/Maths\r\n"
        "\r\n"
        "One? {=1 ~2}\r\n"
        "// a comment between questions\r\n"
        "\r\n"
        "\r\n"
        "Two?\r\n"
        "{\r\n"
        "=2\r\n"
        "\r\n"
        "~3\r\n"
        "}\r\n"
        "\r\n"
        "$CATEGORY: Later\r\n"
        "Three? {T}";
    const question_bank bank = read_gift(file);
    // The first category is kept, with its whole path; the later one, above the third question,
    // does not replace it.
    EXPECT_EQ(bank.category, "$course$/Maths");
    ASSERT_EQ(bank.questions.size(), 3u);
    EXPECT_EQ(bank.questions[0].line, 4);
    EXPECT_EQ(bank.questions[1].line, 8);
    // This answer stands after the blank line within the braces, so it is found only if that line
    // did not end the question.
    EXPECT_EQ(shown(bank.questions[1].wrong), "[3]");
    // The category line touches "Three?" with no blank line between, yet the question starts on
    // its own line, 16, and not on 15.
    EXPECT_EQ(bank.questions[2].line, 16);
    EXPECT_EQ(bank.questions[2].kind, question_kind::true_false);
}

} // namespace
} // namespace tq::interop
