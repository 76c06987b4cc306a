// Shared helpers of the data tests: lesson file fixtures and the texts of message boxes
// shown (the fault-injecting file service is in tests/support/faulty_files.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "tests/support/faulty_files.h"
#include "tests/support/test_machine.h"

namespace tq::testing {

/// Lines in DOS text form: each followed by CR LF.
inline std::string dos_lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (auto line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

/// One lesson item as its nine lines.
struct item_lines {
    std::string code = "1B", prompt = "Answer this.", question = "What is it?",
                answers = "Right", b, c, d, picture;
};

inline std::string lesson_text(std::string_view title, const std::vector<item_lines>& items,
                               std::string count = "") {
    std::string text = std::string(title) + "\r\nA lesson.\r\n\r\n" +
                       (count.empty() ? std::to_string(items.size()) : count) + "\r\n";
    for (const auto& i : items)
        for (const auto& line : {i.code, i.prompt, i.question, i.answers, i.b, i.c, i.d,
                                 i.picture, std::string()})
            text += line + "\r\n";
    return text;
}

/// n items with codes "1<type>", "2<type>" ..., answers "Right1" ...
inline std::vector<item_lines> items_of(int n, std::string_view type, int first = 1) {
    std::vector<item_lines> items;
    for (int k = first; k < first + n; ++k) {
        item_lines i;
        i.code = std::to_string(k) + std::string(type);
        i.answers = "Right" + std::to_string(k);
        i.b = "Wrong" + std::to_string(k);
        items.push_back(i);
    }
    return items;
}

} // namespace tq::testing
