// Serialized tests: ten questions of a lesson drawn at random, the choices of each in a random
// order, a serial number from "serial.dat", and the answer key on a page of its own.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/dialogs.h"
#include "data/lesson_file.h"
#include "data/line_files.h"
#include "manager/printout_text.h"
#include "manager/printouts.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "text/numbers.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr std::string_view serial_file = "serial.dat";
constexpr int first_serial = 100;
constexpr int last_serial = 999;
constexpr std::size_t questions = 10;
constexpr int heading_lines = 11;
constexpr int page_lines = 53;
constexpr std::string_view indent = "    ";
constexpr std::string_view answer_indent = "         ";
constexpr std::string_view title_cannot_print = "NO TEST PRINTED";

// One item as the test prints it: its choices compacted as the student program shows them
// (the first accepted answer, then the wrong answers that are given, in file order, so a gap
// in B to D prints no empty choice) and the order they are printed in. A single choice is a
// fill-in item.
struct test_item {
    const lesson_file_item* stored = nullptr;
    std::vector<std::string> choices;
    std::array<int, 4> order{};
};

// The next serial number: 100 without a file, the stored one plus 1 below 999, 100 after
// 999 (and for a stored number that is negative). It is written back at once, "%d\n\r" in
// text mode, under the course folder lock so that two supervisors never get one number.
// nullopt when it cannot be kept, with the reason in `problem`.
std::optional<int> next_serial_number(std::string& problem) {
    const folder_lock_attempt lock = files().lock_folder();
    if (!lock) {
        problem = "No test was printed: " + lock.problem + ".";
        return std::nullopt;
    }
    int serial = first_serial;
    if (const auto lines = read_lines(serial_file, 140, 1); lines && !lines->empty()) {
        const int stored = decimal_value(lines->front());
        if (stored >= 0 && stored < last_serial) serial = stored + 1;
    }
    if (!files().replace(serial_file, std::to_string(serial) + "\r\n\r")) {
        problem = "The serial number could not be written to serial.dat, so no test was printed.";
        return std::nullopt;
    }
    return serial;
}

test_item make_test_item(const lesson_file_item& stored) {
    test_item item;
    item.stored = &stored;
    item.choices.push_back(split_fields(stored.answers, '|').front());
    for (const answer_slot& wrong : stored.wrong)
        if (!wrong.answer.empty()) item.choices.push_back(wrong.answer);
    std::array<int, 4> pool{0, 1, 2, 3};
    const int n = static_cast<int>(item.choices.size());
    draw_random(pool, n, n, item.order);
    return item;
}

// Why no test can be made of the lesson, or empty when one can.
std::string reason_against(const std::vector<test_item>& items, const std::vector<int>& must,
                           const std::vector<int>& optional) {
    if (must.size() + optional.size() < questions)
        return "This lesson has fewer than ten TEST questions, so no test can be printed.";
    if (must.size() > questions)
        return "More than ten items are marked X for every test, but a test holds only ten.";
    for (const auto& list : {must, optional})
        for (int index : list)
            if (items[static_cast<std::size_t>(index)].choices.front().empty())
                return "Item " + std::to_string(index + 1) +
                       " has no right answer, so no answer key can be printed.";
    return {};
}

void add_heading(std::string& out, const std::string& heading,
                 const lesson_file_contents& lesson) {
    add_line_ends(out, 5);
    add_line(out, heading, 3);
    add_line(out, std::string(indent) + lesson.description, 3);
}

void add_test(std::string& out, const std::string& subject, const lesson_file_contents& lesson,
              int serial, const std::vector<const test_item*>& test) {
    const std::string heading = std::string(indent) + subject + ", " + lesson.title + " TEST";
    add_heading(out, heading + " (SN " + std::to_string(serial) + ")", lesson);
    int counter = heading_lines;
    int number = 0;
    for (const test_item* item : test) {
        if (counter > page_lines) {
            out += form_feed;
            add_heading(out, heading, lesson);
            counter = heading_lines;
        }
        const lesson_file_item& stored = *item->stored;
        if (!stored.prompt.empty()) {
            add_line(out, std::string(indent) + stored.prompt, 2);
            counter += 2;
        }
        counter += add_numbered_question(out, stored.question, ++number);
        add_line_ends(out, 1);
        ++counter;
        if (item->choices.size() >= 2) {
            for (std::size_t i = 0; i < item->choices.size(); ++i) {
                const char letter = static_cast<char>('a' + i);
                add_line(out, std::string(answer_indent) + letter + ".  " +
                                  item->choices[static_cast<std::size_t>(item->order[i])]);
                ++counter;
            }
        } else {
            add_line_ends(out, 3);
            add_line(out, std::string(answer_indent) + std::string(50, '_'));
            counter += 4;
        }
        add_line_ends(out, 2);
        counter += 2;
    }
    out += form_feed;
}

// A wildcard alternative "*text" reads "any with `text'" in the key.
std::string key_text(const std::string& alternative) {
    if (alternative.starts_with('*')) return "any with `" + alternative.substr(1) + "'";
    return alternative;
}

void add_answer_key(std::string& out, const std::string& subject,
                    const lesson_file_contents& lesson, int serial,
                    const std::vector<const test_item*>& test) {
    add_line_ends(out, 5);
    add_line(out, std::string(indent) + subject + ", " + lesson.title + " ", 2);
    add_line(out, std::string(indent) + "ANSWER KEY for test serial #" + std::to_string(serial), 2);
    int number = 0;
    for (const test_item* item : test) {
        const auto alternatives = split_fields(item->stored->answers, '|');
        add_line(out, std::string(indent) + entry_number(++number) + ".  " +
                          key_text(alternatives[0]));
        for (std::size_t i = 1; i < alternatives.size(); ++i)
            add_line(out, std::string(answer_indent) + key_text(alternatives[i]));
        add_line_ends(out, 1);
    }
    out += form_feed;
}

} // namespace

void print_serialized_test(const std::string& subject_name, const std::string& lesson_file) {
    if (!printer_ready()) return;
    open_printing_notice(true);
    std::string problem;
    const auto serial = next_serial_number(problem);
    if (!serial) {
        send_command("CLOSE");
        message_box(title_cannot_print, problem);
        return;
    }
    const auto lesson = read_lesson_file(lesson_file);
    if (!lesson) {
        send_command("CLOSE");
        return;
    }

    std::vector<test_item> items;
    std::vector<int> must, optional;
    items.reserve(lesson->items.size());
    for (const lesson_file_item& stored : lesson->items) {
        const int index = static_cast<int>(items.size());
        if (belongs_to(stored.code, lesson_mode::test))
            (stored.code.ends_with('X') ? must : optional).push_back(index);
        items.push_back(make_test_item(stored));
    }
    if (const std::string reason = reason_against(items, must, optional); !reason.empty()) {
        send_command("CLOSE");
        message_box(title_cannot_print, reason);
        return;
    }

    for (int index : drawn(optional)) {
        if (must.size() >= questions) break;
        must.push_back(index);
    }
    std::vector<const test_item*> test;
    // The must items and those added make exactly ten (reason_against saw to that).
    for (int index : drawn(must))
        test.push_back(&items[static_cast<std::size_t>(index)]);

    std::string out;
    add_test(out, subject_name, *lesson, *serial, test);
    add_answer_key(out, subject_name, *lesson, *serial, test);
    print_out(out);
    send_command("CLOSE");
}

} // namespace tq
