// Shared helpers of the data tests: a file service wrapper that injects faults and records
// how files are written, lesson file fixtures, and the texts of message boxes shown.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "tests/support/test_machine.h"

namespace tq::testing {

/// Delegates to the real file service; replace of a name in `failing_replace` fails without
/// touching the disk (a full disk or an unwritable directory). Records every replace and
/// every open for writing or appending, by lower-case name.
class faulty_files : public file_system {
public:
    explicit faulty_files(std::unique_ptr<file_system> real) : real_(std::move(real)) {}
    std::set<std::string> failing_replace;
    std::vector<std::string> replaced;
    std::vector<std::string> opened_for_writing;

    std::unique_ptr<open_file> open(std::string_view name, file_mode mode,
                                    file_kind kind) override {
        if (mode != file_mode::read) opened_for_writing.push_back(lower(name));
        return real_->open(name, mode, kind);
    }
    bool exists(std::string_view name) override { return real_->exists(name); }
    bool remove(std::string_view name) override { return real_->remove(name); }
    std::vector<std::string> find(std::string_view pattern) override { return real_->find(pattern); }
    bool replace(std::string_view name, std::string_view bytes) override {
        replaced.push_back(lower(name));
        if (failing_replace.count(lower(name))) return false;
        return real_->replace(name, bytes);
    }
    std::string directory() override { return real_->directory(); }

    static std::string lower(std::string_view name) {
        std::string s(name);
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }

private:
    std::unique_ptr<file_system> real_;
};

/// Puts a faulty_files wrapper around the test machine's file service and returns it.
inline faulty_files& wrap_files() {
    auto wrapper = std::make_unique<faulty_files>(std::move(services().file_service));
    faulty_files& ref = *wrapper;
    services().file_service = std::move(wrapper);
    return ref;
}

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

/// The title and the message of every message box shown so far, as "TITLE: message".
inline std::vector<std::string> message_boxes(const fake_screen& screen) {
    std::vector<std::string> boxes;
    for (const auto& c : screen.commands()) {
        if (c.rfind("DISPLAY,TITLE=", 0) == 0) {
            boxes.push_back(c.substr(14) + ":");
        } else if (c.rfind("DISPLAY,MESSAGE,", 0) == 0 && !boxes.empty()) {
            boxes.back() += " " + c.substr(c.find('=') + 1);
        }
    }
    return boxes;
}

} // namespace tq::testing
