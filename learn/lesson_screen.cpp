// The lesson form's shared pieces: screen building, sound switch, position icons, answers.
#include "learn/lesson_screen.h"

#include "common/channel.h"
#include "common/run_state.h"
#include "learn/question_screen.h"
#include "text/numbers.h"
#include "text/text_case.h"

namespace tq {

// Judges answers and builds the lesson form by sending screen commands. The form goes up in two
// steps: open_lesson_screen leaves the display effect invisible, the caller may merge pieces of
// its own, and merge_answer_forms turns the effect visible again. Question positions run from 0 to
// 9 and reach an item through question_order, while icon numbers run from 1 to 10. Slot 0 holds
// the best answer.
bool is_fill_in(const lesson_item& item) {
    return item.slots[1].answer.empty() && item.slots[2].answer.empty() &&
           item.slots[3].answer.empty();
}

bool has_picture(const lesson_item& item) {
    return !item.picture.empty() && item.picture.front() != '.';
}

// A and B count as shown for every item that is not fill-in; C and D also need text in slot 2 or
// 3. With slots 1 and 2 filled and slot 3 empty, k = 2 gives true and k = 3 false.
bool shows_choice(const lesson_item& item, int k) {
    if (is_fill_in(item) || k < 0 || k > 3) return false;
    return k <= 1 || !item.slots[static_cast<std::size_t>(k)].answer.empty();
}

// The whole text must match: "10" gives 10, while "01" or "HNT" gives 0.
int position_number(std::string_view reply) {
    for (int n = 1; n <= 10; ++n)
        if (reply == std::to_string(n)) return n;
    return 0;
}

// Neither index is checked, so position must be 0 to 9. The reference points into lesson, so a
// state or answer set through it stays there.
lesson_item& item_at(loaded_lesson& lesson, int position) {
    const auto index = lesson.question_order[static_cast<std::size_t>(position)];
    return lesson.items[static_cast<std::size_t>(index)];
}

// The first match ends the search. "*cat" takes "a cat" but not "CAT"; without the star, "cat"
// takes "CAT" but not "a cat".
bool alternatives_accept(const lesson_item& item, std::string_view answer) {
    for (const std::string& alternative : item.alternatives) {
        const std::string_view accepted = alternative;
        if (accepted.starts_with('*')) {
            if (answer.find(accepted.substr(1)) != std::string_view::npos) return true;
        } else if (same_ignoring_case(answer, accepted)) {
            return true;
        }
    }
    return false;
}

void lesson_run::show(int p) {
    position = p;
    show_question(lesson.items, position, lesson.question_order, mode);
}

int read_number_reply() { return decimal_value(read_reply()); }

std::string read_lesson_reply() {
    send_command("EXIT,RET=V,ESC=A,UPA=U,DNA=D,TAB=N,BAT=P");
    send_command("SCREEN,INPUT/RC");
    return read_reply(3);
}

void open_lesson_screen(std::string_view subject_name, const lesson_header& header) {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,NEW_LESS.AID");
    display_field("SER_LES", std::string(subject_name) + ", " + header.title);
    display_field("DES_LES", header.description);
}

void merge_answer_forms() {
    send_command("MERGE,AQUES.AID,7,7");
    send_command("MERGE,BQUES.AID,9,7");
    send_command("MERGE,CQUES.AID,11,7");
    send_command("MERGE,DQUES.AID,13,7");
    send_command("MERGE,HINT.AID,10,51");
    send_command("MERGE,ONE_INP.AID,8,9");
    send_command("DISPLAY,ONE_INP=");
    send_command("SCREEN,SELECT,-,ONE_INP");
    merge_sound_picture();
    // The cover goes to 7,7 like the first answer form, so it has to be merged after the forms to
    // lie over them.
    send_command("MERGE,COVER_Q.IMG,7,7");
    send_command("OPTION,EFFECT,VISIBLE");
}

void close_lesson_screen() {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("CLOSE");
    send_command("OPTION,EFFECT,VISIBLE");
}

void merge_sound_picture() {
    if (run().cga_display) return;
    send_command(run().sound_switch ? "MERGE,SOUNDON.IMG,22,70" : "MERGE,SOUNDOFF.IMG,22,70");
}

void switch_sound() {
    run().sound_switch = !run().sound_switch;
    merge_sound_picture();
    send_command("SCREEN,FIRST");
}

// The reply answers the command just sent, so no other command or read may come between the two.
std::string icon_place(int position_number) {
    send_command("SCREEN,COORD,ICO_" + std::to_string(position_number));
    return read_reply();
}

void merge_icon(item_state state, std::string_view place) {
    send_command("MERGE,ICO" + std::to_string(static_cast<int>(state)) + ".IMG," +
                 std::string(place));
}

void repaint_icon(const loaded_lesson& lesson, int position_number) {
    const auto index = lesson.question_order[static_cast<std::size_t>(position_number - 1)];
    const item_state state = lesson.items[static_cast<std::size_t>(index)].state;
    // An open item has no result to show, so no place is asked for and nothing is drawn.
    if (state == item_state::open) return;
    merge_icon(state, icon_place(position_number));
}

void show_answer_lines(const lesson_item& item, bool blank_when_empty, bool best) {
    send_command("OPTION,COLOR,D=30");
    if (!item.student_answer.empty())
        display_field("YOUR", "YOUR ANSWER: " + item.student_answer);
    else if (blank_when_empty)
        display_field("YOUR", " ");
    if (best) display_field("BEST", "BEST ANSWER: " + item.slots[0].answer);
    send_command("OPTION,COLOR,D=S");
}

} // namespace tq
