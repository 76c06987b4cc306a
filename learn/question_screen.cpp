// show_question: fills the question area of the lesson form for one position.
#include "learn/question_screen.h"

#include <string>

#include "common/channel.h"
#include "learn/lesson_screen.h"
#include "platform/machine.h"
#include "text/text_utils.h"

namespace tq {

namespace {

// Redraws the question area for one screen position by sending commands to the display.
// show_question looks the item up through the drawn order, covers what the previous position left,
// and then has the helpers put back the question text, the input field and the answer buttons that
// this item needs. Forms already on the screen are not merged again: the helpers ask for a
// button's variable first and then merge just its picture. The drawing happens with effects set to
// invisible, so the steps must stay between the two OPTION,EFFECT commands.
constexpr int question_width = 64;

// The item's picture, or the course's stand-in when it names none or the file is missing.
std::string picture_to_show(const lesson_item& item) {
    if (has_picture(item) && files().exists(item.picture)) return item.picture;
    return "S_TQ.IMG";
}

void show_question_text(std::string_view question) {
    if (question.empty()) {
        // Blank both lines so that the question of the previous position does not stay.
        display_field("QUES_1", " ");
        display_field("QUES_2", " ");
        return;
    }
    auto lines = wrap_text(question, question_width);
    display_field("QUES_1", lines[0]);
    // A one-line question still writes a blank here, or the second line of the previous question
    // would remain. Lines after the second are not shown.
    display_field("QUES_2", lines.size() > 1 ? std::string_view(lines[1]) : " ");
}

// Merges the answer form at its place when it is not on the screen yet, else only the
// picture of its button (the cover has hidden it).
void uncover_answer(char letter, int row) {
    std::string button = std::string("ICO_") + letter;
    send_command("SCREEN,XVAR," + button);
    // A reply other than 0 means that the form with this button was merged for an earlier
    // question.
    const bool present = read_number_reply() != 0;
    const std::string place = "," + std::to_string(row) + ",7";
    if (present)
        send_command("MERGE," + button + ".IMG" + place);
    else
        send_command(std::string("MERGE,") + letter + "QUES.AID" + place);
}

void show_fill_in(const lesson_item& item, lesson_mode mode) {
    send_command("OPTION,COLOR,D=S");
    send_command("SCREEN,SELECT,+,ONE_INP");
    send_command("DISPLAY,ONE_INP=");
    // An item that is no longer open gets its earlier answer back in the field, which was emptied
    // just above.
    if (item.state != item_state::open) display_field("ONE_INP", item.student_answer);
    // The hint button belongs to the practice; the test stops here.
    if (mode != lesson_mode::practice) return;
    send_command("SCREEN,XVAR,ICO_HINT27");
    if (read_number_reply() == 0)
        send_command("MERGE,HINT.AID,10,51/FIELD");
    else
        send_command("MERGE,HINT.IMG,10,51");
    send_command("SCREEN,SELECT,+,ICO_HINT27");
}

void show_choices(const lesson_item& item) {
    // Maps a place on the screen to an answer slot: with order[0] = 2, place A shows the answer of
    // slot 2. The checks below look at the slots directly, so the order may only shuffle filled
    // slots among themselves; otherwise an empty answer would appear beside a button.
    auto answer_at = [&item](int k) -> const std::string& {
        return item.slots[static_cast<std::size_t>(item.order[static_cast<std::size_t>(k)])]
            .answer;
    };
    if (!item.slots[3].answer.empty()) {
        uncover_answer('D', 13);
        display_field("DQUES", answer_at(3));
        send_command("SCREEN,SELECT,+,ICO_D");
    }
    if (!item.slots[2].answer.empty()) {
        uncover_answer('C', 11);
        display_field("CQUES", answer_at(2));
        send_command("SCREEN,SELECT,+,ICO_C");
    }
    // A and B come as a pair, so an item with nothing in slot 1 gets neither button.
    if (!item.slots[1].answer.empty()) {
        uncover_answer('B', 9);
        uncover_answer('A', 7);
        display_field("BQUES", answer_at(1));
        display_field("AQUES", answer_at(0));
        send_command("SCREEN,SELECT,+,ICO_A,ICO_B");
    }
}

} // namespace

void show_question(const std::vector<lesson_item>& items, int position,
                   const std::array<int, 10>& order, lesson_mode mode) {
    const lesson_item& item =
        items[static_cast<std::size_t>(order[static_cast<std::size_t>(position)])];

    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPTION,COLOR,D=30");
    display_field("BEST", "\xFF ");
    display_field("YOUR", "  ");
    send_command("OPTION,COLOR,D=S");
    display_field("CLUE", item.prompt);

    // All buttons are switched off first; show_fill_in and show_choices switch on again just those
    // that this item uses.
    send_command("SCREEN,SELECT,-,ICO_HINT27,ICO_A,ICO_B,ICO_C,ICO_D");
    send_command("MERGE,COVER_Q.IMG,7,7");
    send_command("MERGE,COVER.IMG,7,58");
    send_command("MERGE,COVER1.IMG,17,1");
    // The number pictures count from 1: position 0 merges "1.IMG", position 9 merges "10.IMG".
    send_command("MERGE," + std::to_string(position + 1) + ".IMG,4,3");
    send_command("MERGE," + picture_to_show(item) + ",18,5");

    show_question_text(item.question);

    send_command("OPTION,COLOR,D=27");
    if (is_fill_in(item))
        show_fill_in(item, mode);
    else
        send_command("SCREEN,SELECT,-,ONE_INP");
    show_choices(item);
    send_command("OPTION,COLOR,D=S");
    send_command("OPTION,EFFECT,VISIBLE");
}

} // namespace tq
