// The item form of the lesson editor: showing an item in "LESS_ED.AID", reading it back after
// every input, and the green markers of the complete items on the item index panel.
#include "manager/lesson_item_form.h"

#include "common/channel.h"
#include "common/run_state.h"
#include "platform/machine.h"
#include "text/numbers.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr int question_width = 64;
constexpr std::string_view wrong_answer_fields = "BINP,BREMARK,CINP,CREMARK,DINP,DREMARK";
constexpr std::string_view blank = " ";

struct wrong_answer_field {
    const char* answer;
    const char* remark;
};
constexpr wrong_answer_field wrong_fields[3] = {
    {"BINP", "BREMARK"}, {"CINP", "CREMARK"}, {"DINP", "DREMARK"}};

// The type letters with the "TYPE" values they show as, in the order they are looked for: a
// later one found in the code wins.
struct type_value {
    char letter;
    const char* value;
};
constexpr type_value type_values[3] = {{'B', "3"}, {'P', "2"}, {'T', "1"}};

bool letter_at_end(std::string_view code, char letter) {
    const std::size_t n = code.size();
    return (n >= 1 && code[n - 1] == letter) || (n >= 2 && code[n - 2] == letter);
}

void select_wrong_answers(bool on) {
    send_command(std::string("SCREEN,SELECT,") + (on ? "+," : "-,") +
                 std::string(wrong_answer_fields));
}

std::string recover(std::string_view field) {
    send_command("SCREEN,RECOVER," + std::string(field));
    return read_reply();
}

// The two lines the question is shown in, and the part of the question they hold (all of it
// unless it needs more than two lines).
struct question_lines {
    std::string first, second, held;
};

question_lines shown_question(std::string question) {
    trim_spaces(question);
    if (question.empty()) return {};
    std::vector<std::string> lines = wrap_text(question, question_width);
    // The wrap keeps a text of one character more than the width as one line, which the
    // field would cut; such a text is broken a column earlier.
    if (lines[0].size() > static_cast<std::size_t>(question_width))
        lines = wrap_text(question, question_width - 1);
    question_lines shown{lines[0], lines.size() > 1 ? lines[1] : std::string(), question};
    if (lines.size() > 2)
        shown.held.resize(question.find(lines[1], lines[0].size()) + lines[1].size());
    return shown;
}

// The question from its two lines as the form gives them back. Lines that still show what
// they were filled with give back the very text they held (its spacing at the line break
// included); edited lines are joined with a space between their words.
std::string joined_question(const std::string& old_question, const std::string& first,
                            std::string second) {
    trim_spaces(second);
    const question_lines shown = shown_question(old_question);
    if (trimmed(first) == shown.first && second == shown.second) return shown.held;
    std::string question = first;
    if (!second.empty() && !question.empty() && question.back() != ' ') question += ' ';
    return question + second;
}

void draw_marker(int item_number, int place_on_page) {
    send_command("SCREEN,COORD," + std::to_string(place_on_page));
    const std::string place = read_reply();
    if (!run().cga_display) send_command("MERGE," + std::to_string(item_number) + ".GRN," + place);
}

} // namespace

bool typed_answer(std::string_view answer) {
    return answer.find_first_of("|*") != std::string_view::npos;
}

void switch_wrong_answers(std::string_view answer) {
    select_wrong_answers(!typed_answer(answer));
}

char type_letter(std::string_view code) {
    char found = 0;
    for (const type_value& type : type_values)
        if (letter_at_end(code, type.letter)) found = type.letter;
    return found;
}

void show_lesson_item(const edited_lesson& lesson, int slot) {
    const lesson_file_item& item = lesson.slots[static_cast<std::size_t>(slot)].item;
    select_wrong_answers(true);
    display_field("NUMBER", std::to_string(slot + 1));
    display_field("LES_TIT", lesson.title);
    display_field("LES_PRMPT", lesson.description);
    display_field("ITEMPRMPT", item.prompt);

    const question_lines question = shown_question(item.question);
    display_field("QUES,1", question.first.empty() ? blank : question.first);
    display_field("QUES,2", question.second.empty() ? blank : question.second);

    display_field("AINP", item.answers);
    if (typed_answer(item.answers)) select_wrong_answers(false);
    for (std::size_t i = 0; i < 3; ++i) {
        display_field(wrong_fields[i].answer, item.wrong[i].answer);
        display_field(wrong_fields[i].remark, item.wrong[i].remark);
    }

    display_field("TYPE", "3");
    display_field("MUST", "N");
    for (const type_value& type : type_values)
        if (letter_at_end(item.code, type.letter)) display_field("TYPE", type.value);
    if (item.code.ends_with('X')) display_field("MUST", "Y");

    send_command("MERGE,PIC_BOX.IMG,17,2");
    if (!item.picture.empty() && files().exists(item.picture))
        send_command("MERGE," + item.picture + ",18,3");
}

void read_back_item(edited_lesson& lesson, int slot, int page_start) {
    item_slot& entry = lesson.slots[static_cast<std::size_t>(slot)];
    lesson_file_item& item = entry.item;
    lesson.title = recover("LES_TIT");
    lesson.description = recover("LES_PRMPT");
    item.prompt = recover("ITEMPRMPT");
    const std::string first = recover("QUES,1");
    item.question = joined_question(item.question, first, recover("QUES,2"));
    item.answers = recover("AINP");
    for (std::size_t i = 0; i < 3; ++i) {
        item.wrong[i].answer = recover(wrong_fields[i].answer);
        item.wrong[i].remark = recover(wrong_fields[i].remark);
    }

    const int type = decimal_value(recover("TYPE"));
    item.code = std::to_string(slot + 1);
    if (type >= 1 && type <= 3) item.code += "TPB"[type - 1];
    if (recover("MUST") == "Y") item.code += 'X';

    trim_spaces(item.question);
    trim_spaces(item.answers);
    entry.complete = !item.question.empty() && !item.answers.empty();
    if (entry.complete) draw_marker(slot + 1, slot - page_start + 1);
}

void draw_item_markers(const edited_lesson& lesson, int page_start) {
    for (int j = 0; j < items_per_page; ++j)
        if (lesson.slots[static_cast<std::size_t>(page_start + j)].complete)
            draw_marker(page_start + j + 1, j + 1);
}

} // namespace tq
