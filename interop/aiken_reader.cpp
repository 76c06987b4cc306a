// Reading Aiken line by line: text, choices, answer.
#include "interop/aiken_reader.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interop/text_scan.h"
#include "text/text_case.h"

namespace tq::interop {

namespace {

// Turns Aiken text into a question bank in one pass over the lines, with at most one question open
// at a time. The open question gathers text, then choices, until an "ANSWER:" line either moves it
// into the bank or has it refused; both close it, and the next non-blank line opens another. The
// two line readers only recognise the form of a line and return nothing when it does not fit,
// leaving the decision to read_aiken.
struct choice {
    char letter;
    std::string text;
};

struct open_question {
    int line = 0;
    std::string text;
    std::vector<choice> choices;
};

std::optional<choice> choice_line(std::string_view line) {
    // The length test comes first because the other tests look at three characters. A trimmed "A."
    // is too short and counts as ordinary text.
    if (line.size() < 3 || line[0] < 'A' || line[0] > 'Z' || (line[1] != '.' && line[1] != ')') ||
        (line[2] != ' ' && line[2] != '\t'))
        return std::nullopt;
    return choice{line[0], single_spaced(line.substr(2))};
}

std::optional<std::string_view> answer_line(std::string_view line) {
    if (!line.starts_with("ANSWER:")) return std::nullopt;
    return trim(line.substr(7));
}

} // namespace

question_bank read_aiken(std::string_view text) {
    question_bank bank;
    std::optional<open_question> q;
    // Needs an open question, since it takes the line number from it before closing it.
    auto refuse = [&](std::string reason) {
        bank.refused.push_back({q->line, std::move(reason)});
        q.reset();
    };
    const auto lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = trim(lines[i]);
        if (line.empty()) continue;
        // With no question open, the form of the line is not looked at: even "A) x" becomes
        // question text.
        if (!q) {
            q = open_question{static_cast<int>(i) + 1, single_spaced(line), {}};
            continue;
        }
        if (auto c = choice_line(line)) {
            q->choices.push_back(std::move(*c));
            continue;
        }
        if (auto letter = answer_line(line)) {
            if (q->choices.empty()) {
                refuse("\"ANSWER:\" before any choice");
                continue;
            }
            bank_question done;
            done.line = q->line;
            done.text = q->text;
            // "A) True" and "B) False", as the format's own examples write them, are the
            // true/false question they mean.
            const bool true_false = q->choices.size() == 2 &&
                                    ((same_ignoring_case(q->choices[0].text, "True") &&
                                      same_ignoring_case(q->choices[1].text, "False")) ||
                                     (same_ignoring_case(q->choices[0].text, "False") &&
                                      same_ignoring_case(q->choices[1].text, "True")));
            done.kind = true_false ? question_kind::true_false : question_kind::multiple_choice;
            if (true_false)
                for (auto& c : q->choices) c.text = same_ignoring_case(c.text, "True") ? "True" : "False";
            // The size test keeps an empty answer from being indexed and makes "AB" match nothing.
            // Case counts, so "b" does not choose B.
            for (const auto& c : q->choices)
                (letter->size() == 1 && c.letter == (*letter)[0] ? done.right : done.wrong)
                    .push_back({c.text, ""});
            if (done.right.size() != 1) {
                refuse(done.right.empty() ? "\"ANSWER: " + std::string(*letter) + "\" names no choice"
                                          : "two choices have the letter of the answer");
                continue;
            }
            bank.questions.push_back(std::move(done));
            q.reset();
            continue;
        }
        if (q->choices.empty()) {
            q->text += " " + single_spaced(line);
            continue;
        }
        // Text after the choices without an answer: that question ended unanswered and this
        // line begins the next one.
        refuse("no \"ANSWER:\" line after the choices");
        // The line has already been consumed, so it must open the next question here or its text
        // would be lost.
        q = open_question{static_cast<int>(i) + 1, single_spaced(line), {}};
    }
    if (q) refuse("no \"ANSWER:\" line after the choices");
    return bank;
}

} // namespace tq::interop
