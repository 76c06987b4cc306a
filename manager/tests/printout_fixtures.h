// Test support for the printouts: the expected printouts kept in tests/printouts/, and lesson
// files written from a table of items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/file_contents.h"

namespace tq::testing {

/// The bytes of an expected printout of tests/printouts/.
inline std::string expected_printout(std::string_view name) {
    return file_contents(std::string(TQ_PRINTOUT_FIXTURES) + "/" + std::string(name));
}

/// A question that breaks into three lines at the width of 58.
inline const std::string long_question =
    "Which of these four letters comes first in the alphabet that the children learn at "
    "school, long before they learn to read whole words?";

/// One item of a lesson file: its nine lines but the separator.
struct item_lines {
    std::string code, prompt, question, answer_a, line_b, line_c, line_d, picture;
};

/// A lesson file in DOS text form: title, description, the reserved line, the count, the items.
inline std::string lesson_text(std::string_view title, std::string_view description,
                               const std::vector<item_lines>& items) {
    std::string text = std::string(title) + "\r\n" + std::string(description) + "\r\n\r\n" +
                       std::to_string(items.size()) + "\r\n";
    for (const item_lines& i : items) {
        for (const std::string* line : {&i.code, &i.prompt, &i.question, &i.answer_a, &i.line_b,
                                        &i.line_c, &i.line_d, &i.picture})
            text += *line + "\r\n";
        text += "\r\n";
    }
    return text;
}

} // namespace tq::testing
