// Question rows of the study viewer: wrapped prompts and numbered, aligned questions.
#include "learn/question_rows.h"

#include <string>

namespace tq {

// Turns lesson items into display rows, with an empty element 0 so that index equals row number.
// Items are numbered even when their question is empty. Past row 115 rows are dropped, even inside
// an item: sixteen full items take 16 × 7 = 112 rows, and the seventeenth keeps three.
item_list question_rows(const std::vector<lesson_file_item>& items) {
    item_list rows{""};
    const auto add = [&rows](std::string row) {
        if (static_cast<int>(rows.size()) <= question_rows_max) rows.push_back(std::move(row));
    };
    int number = 0;
    for (const lesson_file_item& item : items) {
        ++number;
        const std::vector<std::string> prompt = wrap_text(item.prompt, 51);
        for (std::size_t i = 0; i < 3 && i < prompt.size(); ++i) add(prompt[i]);
        if (!item.question.empty()) {
            const std::vector<std::string> question = wrap_text(item.question, 47);
            // One-digit and two-digit numbers both give a five-column lead, which the indent of
            // the following lines repeats.
            add((number < 10 ? "\xFF" : "") + std::to_string(number) + ".  " + question[0]);
            for (std::size_t i = 1; i < 3 && i < question.size(); ++i)
                add("     " + question[i]);
        }
        add("\xFF");
    }
    return rows;
}

} // namespace tq
