// Turning bank questions into lesson items, refusing what the lesson format cannot hold.
#include "interop/bank_to_lesson.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/text_case.h"
#include "interop/lesson_text.h"

namespace tq::interop {

namespace {

// Carries the reason a question does not fit, thrown from whichever text check fails first.
// make_lesson_items catches it for the question at hand, records the reason with the question's
// line and goes on with the next, so an item is added whole or not at all. On the way,
// fill_in_item handles short answers and choice_item the other kinds, and both convert their texts
// before checking for the characters that the lesson format reserves.
struct refused_question {
    std::string reason;
};

// A piece of text in code page 437 within `limit` characters, or why it cannot be.
std::string lesson_text(const std::string& utf8, std::size_t limit, std::string_view what) {
    std::string offending;
    auto bytes = to_lesson_text(utf8, &offending);
    if (!bytes) throw refused_question{"the character \"" + offending + "\" in the " +
                                       std::string(what) + " is not in the lesson's character set"};
    // Counted after conversion, when a character is one byte: "é" takes two bytes in UTF-8 but
    // counts as one here.
    if (bytes->size() > limit)
        throw refused_question{std::string(what) + " longer than " + std::to_string(limit) +
                               " characters"};
    return *bytes;
}

// A choice of a multiple-choice item: no "@" (it parts answer and remark) and no "|" (it
// parts accepted answers on the first line).
std::string choice_text(const std::string& utf8, std::string_view what) {
    std::string text = lesson_text(utf8, answer_limit, what);
    if (text.find('@') != std::string::npos) throw refused_question{"\"@\" in " + std::string(what)};
    if (text.find('|') != std::string::npos) throw refused_question{"\"|\" in " + std::string(what)};
    return text;
}

// An accepted answer of a fill-in item: "*text*" is the lesson's wildcard "*text"; any other
// "*" has no lesson form.
std::string accepted_answer(const std::string& utf8) {
    // No limit yet, because the closing "*" may still go: "*", 53 letters and "*" are 55
    // characters, but the stored form is 54 and fits.
    std::string text = lesson_text(utf8, std::string::npos, "an answer");
    if (text.find('|') != std::string::npos) throw refused_question{"\"|\" in an answer"};
    const auto stars = std::count(text.begin(), text.end(), '*');
    // "*heart*" becomes "*heart". The size test keeps out "**", which has no text between its
    // stars.
    if (stars == 2 && text.size() > 2 && text.front() == '*' && text.back() == '*')
        text.pop_back();
    else if (stars > 0)
        throw refused_question{"a wildcard other than *text* in an answer"};
    if (text.size() > answer_limit)
        throw refused_question{"an answer longer than " + std::to_string(answer_limit) + " characters"};
    return text;
}

lesson_file_item fill_in_item(const bank_question& q) {
    lesson_file_item item;
    item.prompt = "Type your answer and press Enter.";
    std::vector<std::string> answers;
    for (const auto& a : q.right) {
        std::string text = accepted_answer(a.text);
        // Compared after conversion, and the first spelling stays: "Heart", "heart" and "*valve*"
        // give "Heart|*valve". Repeats are dropped before the limit of four is checked, so five
        // answers with one repeat still fit.
        if (std::any_of(answers.begin(), answers.end(),
                        [&](const std::string& kept) { return same_ignoring_case(kept, text); }))
            continue;
        answers.push_back(std::move(text));
    }
    if (answers.size() > 4) throw refused_question{"more than four accepted answers"};
    // The first answer is the one shown as the best answer: never a wildcard.
    const auto plain = std::find_if(answers.begin(), answers.end(),
                                    [](const std::string& a) { return !a.starts_with('*'); });
    if (plain == answers.end()) throw refused_question{"no accepted answer without a wildcard"};
    // Moves the first plain answer to the front and keeps the others in order: "*a", "*b", "c",
    // "d" becomes "c", "*a", "*b", "d".
    std::rotate(answers.begin(), plain, plain + 1);
    for (const auto& a : answers) item.answers += (item.answers.empty() ? "" : "|") + a;
    return item;
}

lesson_file_item choice_item(const bank_question& q) {
    // Also keeps the loop below within the item's three wrong places. The right answer is the
    // fourth choice.
    if (q.wrong.size() > 3)
        throw refused_question{std::to_string(q.wrong.size() + 1) +
                               " choices: a lesson item holds four"};
    lesson_file_item item;
    item.prompt = q.kind == question_kind::true_false ? "Is this true or false?"
                                                      : "Choose the best answer.";
    // Needs at least one right answer in the question; front() on an empty list is undefined.
    item.answers = choice_text(q.right.front().text, "a choice");
    for (std::size_t i = 0; i < q.wrong.size(); ++i)
        item.wrong[i] = {choice_text(q.wrong[i].text, "a choice"),
                         choice_text(q.wrong[i].feedback, "a remark")};
    return item;
}

} // namespace

lesson_import make_lesson_items(const question_bank& bank) {
    lesson_import result;
    result.refused = bank.refused;
    for (const auto& q : bank.questions) {
        // Counts items made, not questions read, so refused questions take no place: 35 questions
        // of which 5 are refused all get their turn.
        if (static_cast<int>(result.items.size()) == most_items) {
            result.refused.push_back({q.line, "more than 30 questions: a lesson holds 30"});
            continue;
        }
        try {
            lesson_file_item item =
                q.kind == question_kind::short_answer ? fill_in_item(q) : choice_item(q);
            item.question = lesson_text(q.text, question_limit, "question");
            // Numbered by place in the lesson: if the second of three questions is refused, the
            // third becomes "2B".
            item.code = std::to_string(result.items.size() + 1) + "B";
            result.items.push_back(std::move(item));
        } catch (const refused_question& r) {
            result.refused.push_back({q.line, r.reason});
        }
    }
    // The bank's refusals come first in the list and those made here follow, so they must be
    // merged by line. Refusals with the same line keep that order.
    std::stable_sort(result.refused.begin(), result.refused.end(),
                     [](const refusal& a, const refusal& b) { return a.line < b.line; });
    return result;
}

} // namespace tq::interop
