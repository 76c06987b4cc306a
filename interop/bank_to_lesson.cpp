// Turning bank questions into lesson items, refusing what the lesson format cannot hold.
#include "interop/bank_to_lesson.h"

#include <algorithm>
#include <optional>
#include <string>

#include "interop/lesson_text.h"
#include "text/text_case.h"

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

// Makes the item of one question, noting each text written with other letters.
class item_maker {
public:
    explicit item_maker(std::vector<refusal>& notes, int line) : notes_(notes), line_(line) {}

    lesson_file_item make(const bank_question& q, int number) {
        lesson_file_item item = q.kind == question_kind::short_answer ? fill_in_item(q) : choice_item(q);
        item.question = lesson_text(q.text, question_limit, "the question");
        // What a TQ export wrote of the item beyond GIFT.
        item.code = std::to_string(number) + use_letters(q.use);
        if (q.prompt) item.prompt = lesson_text(*q.prompt, prompt_limit, "the prompt");
        if (q.picture) item.picture = lesson_text(*q.picture, picture_limit, "the picture name");
        notes_.insert(notes_.end(), pending_.begin(), pending_.end());
        return item;
    }

private:
    // The letters of an item code after its number: a type letter and the must flag.
    static std::string use_letters(const std::optional<std::string>& use) {
        if (!use) return "B";
        const std::string letters = use->substr(std::min(use->find_first_not_of("0123456789"), use->size()));
        static const std::string_view known[] = {"", "T", "P", "B", "X", "TX", "PX", "BX"};
        if (std::find(std::begin(known), std::end(known), letters) == std::end(known))
            throw refused_question{"the item code " + *use + ": a number, then T, P or B, then X for a must item"};
        return letters;
    }

    // The spelling of a piece of text in code page 437; a text with other letters is noted,
    // one without a spelling refused.
    lesson_spelling spelled(const std::string& utf8, std::string_view what) {
        lesson_spelling spelling = spell_for_lesson(utf8);
        if (!spelling.bytes)
            throw refused_question{"the character \"" + spelling.offending + "\" in " + std::string(what) +
                                   " is not in the lesson's character set"};
        if (spelling.transliterated)
            pending_.push_back({line_, utf8 + " written as " + from_lesson_text(*spelling.bytes)});
        return spelling;
    }

    // A piece of text in code page 437 within `limit` characters, or why it cannot be.
    std::string lesson_text(const std::string& utf8, std::size_t limit, std::string_view what) {
        std::string bytes = *spelled(utf8, what).bytes;
        if (bytes.size() > limit)
            throw refused_question{std::string(what) + " longer than " + std::to_string(limit) + " characters"};
        return bytes;
    }

    // A choice of a multiple-choice item: no "@" (it parts answer and remark) and no "|"
    // (it parts accepted answers on the first line).
    std::string choice_text(const std::string& utf8, std::string_view what) {
        std::string text = lesson_text(utf8, answer_limit, what);
        if (text.find('@') != std::string::npos) throw refused_question{"\"@\" in " + std::string(what)};
        if (text.find('|') != std::string::npos) throw refused_question{"\"|\" in " + std::string(what)};
        return text;
    }

    // An accepted answer of a fill-in item: "*text*" is the lesson's wildcard "*text"; any
    // other "*" has no lesson form. An answer with no spelling is left out (noted): the
    // question keeps its other answers.
    std::optional<std::string> accepted_answer(const std::string& utf8) {
        if (!spell_for_lesson(utf8).bytes) {
            pending_.push_back({line_, "the answer " + utf8 + " left out: it has no spelling in the lesson's character set"});
            return std::nullopt;
        }
        std::string text = lesson_text(utf8, std::string::npos, "an answer");
        if (text.find('|') != std::string::npos) throw refused_question{"\"|\" in an answer"};
        const auto stars = std::count(text.begin(), text.end(), '*');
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
        item.prompt = "Write your answer.";
        std::vector<std::string> answers;
        for (const auto& a : q.right) {
            std::optional<std::string> text = accepted_answer(a.text);
            if (text && std::find(answers.begin(), answers.end(), *text) == answers.end())
                answers.push_back(std::move(*text));
        }
        if (answers.empty()) throw refused_question{"no answer has a spelling in the lesson's character set"};
        // A plain answer that differs from an earlier one only in letter case accepts nothing
        // more (a wildcard counts case): such answers go when they would not fit.
        if (answers.size() > 4)
            for (std::size_t i = answers.size(); i-- > 1;)
                if (!answers[i].starts_with('*') &&
                    std::any_of(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(i),
                                [&](const std::string& kept) { return same_ignoring_case(kept, answers[i]); }))
                    answers.erase(answers.begin() + static_cast<std::ptrdiff_t>(i));
        if (answers.size() > 4) throw refused_question{"more than four accepted answers"};
        // The first answer is the one shown as the best answer: never a wildcard.
        const auto plain = std::find_if(answers.begin(), answers.end(),
                                        [](const std::string& a) { return !a.starts_with('*'); });
        if (plain == answers.end()) throw refused_question{"no accepted answer without a wildcard"};
        std::rotate(answers.begin(), plain, plain + 1);
        for (const auto& a : answers) item.answers += (item.answers.empty() ? "" : "|") + a;
        return item;
    }

    lesson_file_item choice_item(const bank_question& q) {
        if (q.wrong.size() > 3)
            throw refused_question{std::to_string(q.wrong.size() + 1) + " choices: a lesson item holds four"};
        lesson_file_item item;
        item.prompt = q.kind == question_kind::true_false ? "Is this true or false?" : "Choose the best answer.";
        item.answers = choice_text(q.right.front().text, "a choice");
        for (std::size_t i = 0; i < q.wrong.size(); ++i)
            item.wrong[i] = {choice_text(q.wrong[i].text, "a choice"), choice_text(q.wrong[i].feedback, "a remark")};
        return item;
    }

    std::vector<refusal>& notes_;
    std::vector<refusal> pending_; // kept only when the question becomes an item
    int line_;
};

} // namespace

lesson_import make_lesson_items(const question_bank& bank) {
    lesson_import result;
    result.refused = bank.refused;
    for (const auto& q : bank.questions) {
        if (static_cast<int>(result.items.size()) == max_lesson_items) {
            result.refused.push_back({q.line, "more than 30 questions: a lesson holds 30"});
            continue;
        }
        try {
            lesson_file_item item =
                item_maker(result.respelled, q.line).make(q, static_cast<int>(result.items.size()) + 1);
            result.items.push_back(std::move(item));
        } catch (const refused_question& r) {
            result.refused.push_back({q.line, r.reason});
        }
    }
    std::stable_sort(result.refused.begin(), result.refused.end(),
                     [](const refusal& a, const refusal& b) { return a.line < b.line; });
    return result;
}

} // namespace tq::interop
