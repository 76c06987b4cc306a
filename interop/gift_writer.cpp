// Writing GIFT from a lesson file's items.
#include "interop/gift_writer.h"

#include "interop/lesson_text.h"
#include "text/text_case.h"

namespace tq::interop {

namespace {

// Builds the GIFT text of a lesson in one string. write_gift puts out the header lines, then for
// each item its comments, its number as title, the question and the block that answer_block lays
// out. Questions, answers and remarks pass through escaped, which converts the text and then sets
// a backslash before GIFT's own characters; the comment lines are converted but not escaped, as
// read_gift takes them literally.
std::string escaped(std::string_view cp437) {
    std::string out;
    for (char c : from_lesson_text(cp437)) {
        if (std::string_view("~=#{}:\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

std::vector<std::string_view> alternatives(std::string_view line) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto bar = line.find('|', start);
        // With no bar left, bar - start is a huge count and substr stops at the end of the line.
        // Even an empty line gives one part, which answer_block needs for front().
        parts.push_back(line.substr(start, bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return parts;
}

std::string answer_block(const lesson_file_item& item) {
    std::vector<const answer_slot*> wrong;
    for (const auto& w : item.wrong)
        if (!w.answer.empty()) wrong.push_back(&w);
    const auto accepted = alternatives(item.answers);
    std::string block;
    if (wrong.empty()) {
        for (const auto a : accepted) {
            if (a.empty()) continue;
            // A wildcard stored as "*Paris" goes out as "=*Paris*"; the stars themselves are not
            // escaped.
            block += "\t=" + (a.starts_with('*') ? "*" + escaped(a.substr(1)) + "*" : escaped(a)) + "\n";
        }
        return block;
    }
    const std::string_view right = accepted.front();
    // Written as the import writes a true/false question, so that it comes back the same.
    const bool true_false = wrong.size() == 1 && ((right == "True" && wrong[0]->answer == "False") ||
                                                  (right == "False" && wrong[0]->answer == "True"));
    if (true_false) {
        block = right == "True" ? "TRUE" : "FALSE";
        // read_gift gives the first feedback after TRUE or FALSE to the wrong choice, so its
        // remark goes here. The block has no line end, and write_gift closes it on the same line.
        if (!wrong[0]->remark.empty()) block += "#" + escaped(wrong[0]->remark);
        return block;
    }
    block = "\t=" + escaped(right) + "\n";
    for (const auto* w : wrong) {
        block += "\t~" + escaped(w->answer);
        if (!w->remark.empty()) block += "#" + escaped(w->remark);
        block += "\n";
    }
    return block;
}

// The item code without its number: the letters of its use in practice and test.
std::string_view code_letters(std::string_view code) {
    // "12AB" gives "AB"; a code of digits alone gives nothing.
    const auto letters = code.find_first_not_of("0123456789");
    return letters == std::string_view::npos ? std::string_view() : code.substr(letters);
}

} // namespace

std::string write_gift(const lesson_file_contents& lesson, std::string_view source_name) {
    // What GIFT has no place for goes into comments of the form tqimport reads back.
    std::string out = "// Lesson " + std::string(source_name) + " of a TQ course\n";
    out += "// tq title: " + from_lesson_text(lesson.title) + "\n";
    out += "// tq description: " + from_lesson_text(lesson.description) + "\n";
    out += "$CATEGORY: " + from_lesson_text(lesson.title) + "\n";
    int number = 0;
    for (const auto& item : lesson.items) {
        ++number;
        const std::string block = answer_block(item);
        // The number is the item's place in the lesson, not the one in its code. The empty line
        // written first ends the question before it.
        out += "\n// tq code: " + std::to_string(number) + std::string(code_letters(item.code)) + "\n";
        out += "// tq prompt: " + from_lesson_text(item.prompt) + "\n";
        if (!item.picture.empty()) out += "// tq picture: " + from_lesson_text(item.picture) + "\n";
        out += "::" + std::to_string(number) + ":: " + escaped(item.question) + " {";
        out += block.ends_with('\n') ? "\n" + block + "}\n" : block + "}\n";
    }
    return out;
}

} // namespace tq::interop
