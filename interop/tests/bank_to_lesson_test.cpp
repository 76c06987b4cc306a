// Bank questions as lesson items: the limits of the lesson format, each at its boundary.
#include <gtest/gtest.h>

#include <string>

#include "interop/bank_to_lesson.h"

namespace tq::interop {
namespace {

// Pins down how make_lesson_items turns bank questions into lesson items, which questions it
// refuses and which texts it respells. Two builders make multiple-choice and short-answer
// questions, and made() sends one through in a bank of its own, giving back the refusal or the
// item. The table of limits and the check of an item's fields go through made(). The other two
// tests build their banks themselves, because they look at what made() hides: respelling notes,
// line numbers and the number of items taken.
bank_question choice(std::string text, std::string right, std::vector<bank_answer> wrong) {
    bank_question q;
    q.line = 1;
    q.text = std::move(text);
    q.right = {{std::move(right), ""}};
    q.wrong = std::move(wrong);
    return q;
}

// The question text is fixed and valid, so the outcome depends on the answers alone; no wrong
// choices are set.
bank_question short_answer(std::vector<std::string> answers) {
    bank_question q;
    q.line = 1;
    q.kind = question_kind::short_answer;
    q.text = "Q?";
    for (auto& a : answers) q.right.push_back({std::move(a), ""});
    return q;
}

// The reason the question is refused, or "" with the item it makes.
std::string made(const bank_question& q, lesson_file_item* item = nullptr) {
    // With a single question in the bank, the first refusal or the first item must be its own. On
    // a refusal `item` stays untouched, so callers assert "" before they read it.
    question_bank bank;
    bank.questions.push_back(q);
    const lesson_import result = make_lesson_items(bank);
    if (!result.refused.empty()) return result.refused.front().reason;
    if (item) *item = result.items.front();
    return "";
}

TEST(bank_to_lesson, keeps_texts_up_to_their_limits_and_refuses_one_more) {
    // Texts at exactly the limit; one more letter makes 128 or 55. In the wildcard rows the
    // closing "*" does not count: "*", 53 letters and "*" are accepted as 54 characters, while 54
    // letters between the stars make 55 and are refused.
    const std::string q127(127, 'q'), a54(54, 'a');
    const struct {
        bank_question question;
        std::string reason;
    } cases[] = {
        {choice(q127, "a", {{"b", ""}}), ""},
        {choice(q127 + "q", "a", {{"b", ""}}), "the question longer than 127 characters"},
        {choice("Q?", a54, {{a54, a54}}), ""},
        {choice("Q?", a54 + "a", {{"b", ""}}), "a choice longer than 54 characters"},
        {choice("Q?", "a", {{a54 + "a", ""}}), "a choice longer than 54 characters"},
        {choice("Q?", "a", {{"b", a54 + "a"}}), "a remark longer than 54 characters"},
        {choice("Q?", "a", {{"b", ""}, {"c", ""}, {"d", ""}}), ""},
        {choice("Q?", "a", {{"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}}),
         "5 choices: a lesson item holds four"},
        {choice("Q?", "a@b", {{"c", ""}}), "\"@\" in a choice"},
        {choice("Q?", "a", {{"c", "see @home"}}), "\"@\" in a remark"},
        {choice("Q?", "a|b", {{"c", ""}}), "\"|\" in a choice"},
        {choice("Q? \u00E9\u00E7\u00FC\u00B0", "a", {{"b", ""}}), ""},
        {choice("Q? \u0142", "a", {{"b", ""}}), ""},
        {choice("Q? \u6771", "a", {{"b", ""}}),
         "the character \"\u6771\" in the question is not in the lesson's character set"},
        {choice("Q?", "a", {{"b", "\U0001F600"}}),
         "the character \"\U0001F600\" in a remark is not in the lesson's character set"},
        {short_answer({"\u6771\u4EAC"}), "no answer has a spelling in the lesson's character set"},
        {short_answer({"a", "b", "c", "d"}), ""},
        {short_answer({"a", "b", "c", "d", "e"}), "more than four accepted answers"},
        {short_answer({"a", "A", "b", "B", "c", "d"}), ""},
        {short_answer({a54}), ""},
        {short_answer({a54 + "a"}), "an answer longer than 54 characters"},
        {short_answer({"*x*", "*y*"}), "no accepted answer without a wildcard"},
        {short_answer({"x", "*" + a54.substr(1) + "*"}), ""},
        {short_answer({"x", "*" + a54 + "*"}), "an answer longer than 54 characters"},
        {short_answer({"x", "*a"}), "a wildcard other than *text* in an answer"},
        {short_answer({"x", "a*b"}), "a wildcard other than *text* in an answer"},
        {short_answer({"x|y"}), "\"|\" in an answer"},
    };
    for (const auto& c : cases) {
        // Names the failing row; cut to 20 characters because some texts are as long as 128.
        SCOPED_TRACE(c.question.text.substr(0, 20) + " " + c.question.right.front().text.substr(0, 20));
        EXPECT_EQ(made(c.question), c.reason);
    }
}

TEST(bank_to_lesson, writes_items_as_the_lesson_file_holds_them) {
    lesson_file_item item;
    // Five answers pass the limit of four because those differing only in case count once: "paris"
    // and "PARIS" fall to "Paris", which leaves three. The wildcard is stored without its closing
    // star.
    ASSERT_EQ(made(short_answer({"Paris", "paris", "*Paris*", "PARIS", "la ville"}), &item), "");
    EXPECT_EQ(item.answers, "Paris|*Paris|la ville");
    EXPECT_EQ(item.prompt, "Write your answer.");
    EXPECT_TRUE(item.wrong[0].answer.empty());
    // The best answer shown is never a wildcard.
    ASSERT_EQ(made(short_answer({"*Seine*", "the Seine"}), &item), "");
    // The plain answer moves to the front although the wildcard was given first.
    EXPECT_EQ(item.answers, "the Seine|*Seine");

    ASSERT_EQ(made(choice("Q \u2018quoted\u2019 \u2013 \u201Cso\u201D\u2026", "caf\u00E9",
                          {{"b", "why"}, {"c", ""}}),
                   &item),
              "");
    // Typographic quotes and the dash become their plain forms, and the single ellipsis character
    // becomes three dots.
    EXPECT_EQ(item.question, "Q 'quoted' - \"so\"...");
    EXPECT_EQ(item.answers, "caf\x82");
    EXPECT_EQ(item.wrong[0].answer, "b");
    EXPECT_EQ(item.wrong[0].remark, "why");
    EXPECT_EQ(item.wrong[1].answer, "c");
    // Two wrong choices were given, so the third place stays empty.
    EXPECT_TRUE(item.wrong[2].answer.empty());
    EXPECT_EQ(item.code, "1B");
}

TEST(bank_to_lesson, writes_letters_code_page_437_lacks_without_their_marks_and_names_each_text) {
    const struct {
        bank_question question;
        std::string answers; // of the item
        std::vector<std::string> notes;
    } cases[] = {
        {short_answer({"S\u00E3o Paulo", "Sao Paulo"}), "Sao Paulo", {"S\u00E3o Paulo written as Sao Paulo"}},
        // Only the alternative without a spelling goes, not its question.
        {short_answer({"\u6771\u4EAC", "T\u014Dky\u014D", "Tokyo"}), "Tokyo",
         {"the answer \u6771\u4EAC left out: it has no spelling in the lesson's character set",
          "T\u014Dky\u014D written as Tokyo"}},
        // Letters with marks of their own, a combining accent, letters code page 437 has.
        {short_answer({"\u0141\u00F3d\u017A", "\u00DEingvellir", "Sa\u0303o", "caf\u00E9"}), "L\xA2" "dz|Thingvellir|Sao|caf\x82",
         {"\u0141\u00F3d\u017A written as L\u00F3dz", "\u00DEingvellir written as Thingvellir", "Sa\u0303o written as Sao"}},
        {choice("Where is Al-Q\u0101hira?", "Egypt", {{"Oman", "Not the \u0100rabian sea"}}), "Egypt",
         {"Not the \u0100rabian sea written as Not the Arabian sea", "Where is Al-Q\u0101hira? written as Where is Al-Qahira?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        question_bank bank;
        bank.questions.push_back(c.question);
        bank.questions.back().line = 11;
        const lesson_import result = make_lesson_items(bank);
        // Must stop the test here on a refusal, since items.front() needs an item.
        ASSERT_TRUE(result.refused.empty()) << result.refused.front().reason;
        EXPECT_EQ(result.items.front().answers, c.answers);
        std::vector<std::string> notes;
        for (const refusal& n : result.respelled) {
            EXPECT_EQ(n.line, 11);
            notes.push_back(n.reason);
        }
        EXPECT_EQ(notes, c.notes);
    }
    // A question refused says so alone: nothing of its texts is noted.
    question_bank bank;
    bank.questions.push_back(choice("S\u00E3o Paulo?", "a", {{"b", "\U0001F600"}}));
    EXPECT_TRUE(make_lesson_items(bank).respelled.empty());
}

TEST(bank_to_lesson, takes_thirty_questions_and_refuses_each_one_after_them) {
    question_bank bank;
    bank.refused.push_back({40, "from the reader"});
    for (int i = 1; i <= 33; ++i) {
        bank_question q = choice("Q" + std::to_string(i), "a", {{"b", ""}});
        q.line = i * 2;
        bank.questions.push_back(q);
    }
    const lesson_import result = make_lesson_items(bank);
    ASSERT_EQ(result.items.size(), 30u);
    EXPECT_EQ(result.items.back().code, "30B");
    EXPECT_EQ(result.items.back().question, "Q30");
    // One from the reader and three for questions 31 to 33; asserted before the entries are
    // indexed.
    ASSERT_EQ(result.refused.size(), 4u);
    EXPECT_EQ(result.refused[0].line, 40);
    EXPECT_EQ(result.refused[0].reason, "from the reader");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(result.refused[i].line, (30 + i) * 2);
        EXPECT_EQ(result.refused[i].reason, "more than 30 questions: a lesson holds 30");
    }
}

} // namespace
} // namespace tq::interop
