// The lesson printouts: the whole lesson file as a listing, then on request the test
// questions, the practice questions and the pictures of the items.
#include <string>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/dialogs.h"
#include "data/lesson_file.h"
#include "manager/picture_offer.h"
#include "manager/printouts.h"
#include "manager/printout_text.h"
#include "platform/machine.h"

namespace tq {

namespace {

constexpr int label_width = 30;
// The heading takes ten lines; an item begins a new page when more than 54 are used.
constexpr int heading_lines = 10;
constexpr int page_lines = 54;
constexpr std::string_view indent = "    ";
constexpr std::string_view answer_indent = "         ";

// The type letter of an item code: its last character, or the one before an "X" flag.
char type_letter(std::string_view code) {
    for (std::size_t back = 1; back <= 2 && back <= code.size(); ++back) {
        const char c = code[code.size() - back];
        if (c == 'P' || c == 'T' || c == 'B') return c;
    }
    return 0;
}

std::string type_label(std::string_view code) {
    std::string label;
    switch (type_letter(code)) {
    case 'P': label = "PRACTICE"; break;
    case 'T': label = "TEST"; break;
    case 'B': label = "TEST or PRACTICE"; break;
    default: break;
    }
    label.resize(label_width, ' ');
    return label;
}

void add_heading(std::string& out, const std::string& subject, const lesson_file_contents& lesson,
                 std::string_view what) {
    add_line_ends(out, 5);
    add_line(out, std::string(indent) + subject + ", " + lesson.title + "  " + std::string(what), 2);
    add_line(out, std::string(indent) + lesson.description, 3);
}

// The item prompt when there is one, then the first two lines of the question after the
// item number; returns the lines printed.
int add_question(std::string& out, const lesson_file_item& item, int number) {
    int lines = 0;
    if (!item.prompt.empty()) {
        add_line(out, std::string(indent) + item.prompt);
        ++lines;
    }
    return lines + add_numbered_question(out, item.question, number);
}

std::string contents_printout(const std::string& subject, const lesson_file_contents& lesson) {
    constexpr std::string_view what = "LESSON FILE CONTENTS";
    std::string out;
    add_heading(out, subject, lesson, what);
    int counter = heading_lines;
    int number = 0;
    for (const lesson_file_item& item : lesson.items) {
        if (counter > page_lines) {
            out += form_feed;
            add_heading(out, subject, lesson, what);
            counter = heading_lines;
        }
        counter += add_question(out, item, ++number);
        add_line(out, std::string(answer_indent) + "a.  " + item.answers);
        ++counter;
        char letter = 'b';
        for (const answer_slot& wrong : item.wrong) {
            if (!wrong.answer.empty()) {
                add_line(out, std::string(answer_indent) + letter + ".  " + wrong.answer);
                ++counter;
            }
            if (!wrong.remark.empty()) {
                add_line(out, std::string(answer_indent) + "    Feedback: " + wrong.remark);
                ++counter;
            }
            ++letter;
        }
        add_line(out, std::string(answer_indent) + type_label(item.code) + item.picture, 2);
        counter += 2;
    }
    out += form_feed;
    return out;
}

// The questions of the items whose type letter is one of `letters`, numbered as in the file,
// with room for the answers.
std::string questions_printout(const std::string& subject, const lesson_file_contents& lesson,
                               std::string_view what, std::string_view letters) {
    std::string out;
    add_heading(out, subject, lesson, what);
    int counter = heading_lines;
    int number = 0;
    for (const lesson_file_item& item : lesson.items) {
        ++number;
        if (counter > page_lines) {
            out += form_feed;
            add_heading(out, subject, lesson, what);
            counter = heading_lines;
        }
        const char letter = type_letter(item.code);
        if (letter == 0 || letters.find(letter) == std::string_view::npos) continue;
        counter += add_question(out, item, number);
        add_line_ends(out, 4);
        counter += 4;
    }
    out += form_feed;
    return out;
}

// Prints one text printout of the lesson under the printing notice; false when the lesson
// file cannot be read, which ends the printouts.
template <class Make>
bool print_with_notice(const std::string& lesson_file, Make make) {
    open_printing_notice(true);
    const auto lesson = read_lesson_file(lesson_file);
    if (!lesson) {
        send_command("CLOSE");
        return false;
    }
    print_out(make(*lesson));
    send_command("CLOSE");
    return true;
}

} // namespace

void print_lesson(const std::string& subject_name, const std::string& lesson_file) {
    if (!printer_ready()) return;
    // The contents, the questions and the pictures are one printout: one document on a
    // document printer.
    const whole_printout whole(prn());
    if (!print_with_notice(lesson_file, [&](const lesson_file_contents& lesson) {
            return contents_printout(subject_name, lesson);
        }))
        return;

    const struct {
        std::string_view title, question, heading, letters;
    } question_printouts[] = {
        {"TEST QUESTIONS", "Would you like to print the TEST questions?", "TEST QUESTIONS", "TB"},
        {"PRACTICE QUESTIONS", "Would you like to print the PRACTICE questions?",
         "PRACTICE QUESTIONS", "PB"},
    };
    for (const auto& printout : question_printouts) {
        if (yes_no_box(printout.title, printout.question) != 'Y') continue;
        if (!print_with_notice(lesson_file, [&](const lesson_file_contents& lesson) {
                return questions_printout(subject_name, lesson, printout.heading,
                                          printout.letters);
            }))
            return;
    }

    if (yes_no_box("PRINT GRAPHICS",
                   "Would you like to print the corresponding GRAPHIC images?") != 'Y')
        return;
    const auto lesson = read_lesson_file(lesson_file);
    if (!lesson) return;
    for (const lesson_file_item& item : lesson->items) offer_picture_print(item.picture, "PRINT???");
}

} // namespace tq
