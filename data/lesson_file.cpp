// Lesson files: reading and writing them as stored, and loading the ten questions of a
// practice or a test.
#include "data/lesson_file.h"

#include <algorithm>

#include "data/line_files.h"
#include "platform/line_reader.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "text/numbers.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr int lesson_line_length = 140;
constexpr int questions_asked = 10;

// The two counts can differ: a file may claim 45 items while 30 at most are read, or end before
// its last item.
struct read_lesson {
    lesson_file_contents contents;
    int stored_count = 0; // line 4 as a number
};

// "Lyon@Not the capital" gives the answer "Lyon" and the remark after the sign; anything after a
// second @ is dropped. Even an empty line splits into one field, so the first piece exists.
answer_slot wrong_answer(const std::string& line) {
    const auto pieces = split_fields(line, '@');
    return {pieces[0], pieces.size() > 1 ? pieces[1] : std::string()};
}

// Nine lines; an item that the end of the file cuts off before its picture line is dropped
// (the separator line may be missing at the very end).
std::optional<lesson_file_item> read_item(open_file& file) {
    std::array<std::string, 9> lines;
    for (std::size_t i = 0; i < 8; ++i)
        if (!read_line(lines[i], lesson_line_length, file)) return std::nullopt;
    read_line(lines[8], lesson_line_length, file);
    lesson_file_item item;
    item.code = lines[0];
    item.prompt = lines[1];
    item.question = lines[2];
    item.answers = lines[3];
    for (std::size_t i = 0; i < 3; ++i) item.wrong[i] = wrong_answer(lines[4 + i]);
    item.picture = lines[7];
    return item;
}

// Header and items; at most 30 items however large the count (the records hold 30).
std::optional<read_lesson> read_lesson_lines(std::string_view file_name) {
    auto file = files().open(file_name, file_mode::read);
    if (!file) return std::nullopt;
    read_lesson lesson;
    std::string count;
    read_line(lesson.contents.title, lesson_line_length, *file);
    read_line(lesson.contents.description, lesson_line_length, *file);
    read_line(lesson.contents.reserved, lesson_line_length, *file);
    read_line(count, lesson_line_length, *file);
    lesson.stored_count = decimal_value(count);
    // A negative count reads no items.
    const int wanted = std::clamp(lesson.stored_count, 0, max_lesson_items);
    for (int i = 0; i < wanted; ++i) {
        auto item = read_item(*file);
        // The items read before the cut are kept.
        if (!item) break;
        lesson.contents.items.push_back(std::move(*item));
    }
    return lesson;
}

bool ends_with(std::string_view text, std::string_view end) {
    // The length is compared first, because the subtraction would wrap round for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The record of one stored item. Wrong-answer lines whose answer is empty fill no slot, so
// the used slots are 0 to k-1 and each shows a text.
lesson_item item_record(const lesson_file_item& stored, lesson_mode mode, bool cga_display) {
    lesson_item item;
    item.code = stored.code;
    item.prompt = stored.prompt;
    item.question = stored.question;
    // There is at least one alternative, as an empty text splits into one empty field; load_lesson
    // uses that empty answer to leave the item out.
    item.alternatives = split_fields(stored.answers, '|');
    if (item.alternatives.size() > 4) item.alternatives.resize(4);
    item.slots[0].answer = item.alternatives.front();
    std::size_t used = 1;
    // The right answer in slot 0 and three wrong ones fill four slots at most. If the second wrong
    // line is empty, the third moves up into slot 2.
    for (const auto& wrong : stored.wrong)
        if (!wrong.answer.empty()) item.slots[used++] = wrong;
    item.picture = split_fields(stored.picture, '.').front() +
                   (cga_display ? ".cic" : ".pic");

    std::vector<int> slots(used);
    for (std::size_t s = 0; s < used; ++s) slots[s] = static_cast<int>(s);
    // Drawing all of the slots shuffles them, so the right answer does not stay first. Only the
    // first `used` places of the order are written.
    const auto order = drawn(slots);
    std::copy(order.begin(), order.end(), item.order.begin());
    // An item without wrong answers gets the count 4 in practice, not 1; one with two wrong
    // answers gets 3. In a test the count keeps its initial value.
    if (mode == lesson_mode::practice) item.choice_count = used == 1 ? 4 : static_cast<int>(used);
    return item;
}

// The reader finds fields by counting lines, so a line break inside one would shift all that
// follow, and a NUL would end the text early.
std::string one_line(std::string text) {
    std::replace_if(text.begin(), text.end(),
                    [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return text;
}

} // namespace

// The X is taken off first because it can follow the mode letter: "12TX" is checked as "12T" and
// left out of practice. A code ending in neither T nor P belongs to both modes.
bool belongs_to(std::string_view code, lesson_mode mode) {
    const std::string_view left_out = mode == lesson_mode::practice ? "T" : "P";
    if (ends_with(code, "X")) code.remove_suffix(1);
    return !ends_with(code, left_out);
}

// Takes the pool by value because draw_random changes it. As many values are drawn as there are,
// so the result is the whole pool in random order.
std::vector<int> drawn(std::vector<int> pool) {
    std::vector<int> out(pool.size());
    if (!pool.empty())
        draw_random(pool, static_cast<int>(pool.size()), static_cast<int>(pool.size()), out);
    return out;
}

std::string lesson_file_name(std::string_view prefix, int lesson_number) {
    return std::string(prefix) + "les." + std::to_string(lesson_number);
}

std::optional<lesson_file_contents> read_lesson_file(std::string_view file_name) {
    auto lesson = read_lesson_lines(file_name);
    if (!lesson) return std::nullopt;
    return std::move(lesson->contents);
}

bool write_lesson_file(std::string_view file_name, const lesson_file_contents& lesson) {
    // The count line is written from this limited number, so it agrees with the items that follow
    // it.
    const std::size_t count = std::min<std::size_t>(lesson.items.size(), max_lesson_items);
    std::vector<std::string> lines{one_line(lesson.title), one_line(lesson.description), "",
                                   std::to_string(count)};
    for (std::size_t i = 0; i < count; ++i) {
        const auto& item = lesson.items[i];
        lines.push_back(one_line(item.code));
        lines.push_back(one_line(item.prompt));
        lines.push_back(one_line(item.question));
        lines.push_back(one_line(item.answers));
        // A wrong answer takes up its line even when empty, which keeps the item at nine lines. A
        // remark without an answer is not written.
        for (const auto& wrong : item.wrong)
            lines.push_back(one_line(wrong.answer.empty() || wrong.remark.empty()
                                         ? wrong.answer
                                         : wrong.answer + "@" + wrong.remark));
        // The name is stored without its extension, which item_record adds to suit the display.
        // Without a dot, find gives npos and the whole name is kept.
        lines.push_back(one_line(item.picture.substr(0, item.picture.find('.'))));
        lines.push_back("");
    }
    return replace_text_file(file_name, lines);
}

// An item whose correct answer is empty is never asked: it has nothing to be right about.
lesson_load load_lesson(std::string_view file_name, lesson_mode mode, bool cga_display) {
    auto stored = read_lesson_lines(file_name);
    if (!stored) return {};
    // Tests the count the file states, before any item is looked at; the check further down counts
    // the items that can really be asked in this mode.
    if (stored->stored_count < questions_asked)
        return {std::nullopt, "There aren't enough questions in this lesson to continue."};

    loaded_lesson lesson;
    lesson.header = {stored->contents.title, stored->contents.description,
                     static_cast<int>(stored->contents.items.size())};
    std::vector<int> must, other;
    for (const auto& item : stored->contents.items) {
        // Items that are not asked are stored too, so an index is the item's place in the file.
        const int index = static_cast<int>(lesson.items.size());
        lesson.items.push_back(item_record(item, mode, cga_display));
        if (!belongs_to(item.code, mode) || lesson.items.back().slots[0].answer.empty()) continue;
        (ends_with(item.code, "X") ? must : other).push_back(index);
    }

    if (must.size() + other.size() < questions_asked)
        return {std::nullopt,
                mode == lesson_mode::practice
                    ? "There aren't enough PRACTICE questions in this lesson to continue."
                    : "There aren't enough TEST questions in this lesson to continue."};
    // Items marked X go in first and the others fill up at random: three marked items leave room
    // for seven. With more than ten marked, none of the others is added and the resize keeps the
    // first ten in file order.
    for (int index : drawn(other)) {
        if (must.size() >= questions_asked) break;
        must.push_back(index);
    }
    must.resize(questions_asked);
    // Shuffled once more, or the marked items would come first in the lesson.
    const auto order = drawn(must);
    std::copy(order.begin(), order.end(), lesson.question_order.begin());
    return {std::move(lesson), {}};
}

} // namespace tq
