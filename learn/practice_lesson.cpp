// practice_lesson: ten questions answered in any order with immediate feedback and hints;
// points are shown as the student goes and nothing is written.
#include "learn/practice_lesson.h"

#include <string>

#include "common/channel.h"
#include "common/dialogs.h"
#include "common/help_viewer.h"
#include "learn/lesson_questions.h"
#include "learn/lesson_screen.h"
#include "learn/question_screen.h"
#include "learn/study_material.h"
#include "text/text_utils.h"

namespace tq {

namespace {

// Runs one practice as a loop: read a reply, clear the old message, act on the reply, redraw the
// counters. The lesson and position come from lesson_run; tries_ and hint_length_ belong to the
// question on screen and start again when go_to shows another, while score_ and finished_ last for
// the whole practice. Typed and chosen answers both end in judged, which stores the item's new
// state; hint can close an item by itself.
constexpr int hint_tries = 3;

class practice : lesson_run {
public:
    // The base is filled in the order its members are declared, so a change to that order in
    // lesson_run must be followed here. The position is not given and stays 0.
    practice(loaded_lesson loaded, std::string_view subject_prefix, int number)
        : lesson_run{std::move(loaded), std::string(subject_prefix), number,
                     lesson_mode::practice} {}

    void take(std::string_view subject_name) {
        build_screen(subject_name);
        show(0);
        std::string reply;
        while (reply != "ESC") {
            reply = read_lesson_reply();
            // The old message goes before the reply is handled, so a message set by act stays on
            // screen until the next reply.
            clear_message();
            // The reply is passed by reference: leave clears it when the student decides to stay,
            // and that keeps this loop running.
            act(reply);
            show_counters();
        }
        clear_message();
        close_lesson_screen();
    }

private:
    int tries_ = 0;
    int hint_length_ = 0;
    int score_ = 0;
    int finished_ = 0;

    void build_screen(std::string_view subject_name) {
        open_lesson_screen(subject_name, lesson.header);
        send_command("MERGE,STUD.AID,22,48");
        send_command("MERGE,SCORE1.AID,18,59");
        send_command("MERGE,DONE.AID,21,59");
        send_command("MERGE,QUIT_ICO.AID,20,69");
        merge_answer_forms();
    }

    static void clear_message() {
        send_command("OPTION,COLOR,M=0");
        send_command("MESSAGE");
    }

    void act(std::string& reply) {
        if (reply == "SND") return switch_sound();
        if (reply == "RET") return typed_answer();
        // Moves wrap round the ten positions. Adding 9 steps back without going negative: from 0
        // it gives 9, from 5 it gives 4.
        if (reply == "LES") return move_to((position + 9) % 10, "M=0");
        if (reply == "GRT") return move_to((position + 1) % 10, "M=S");
        if (reply == "AAA" || reply == "BBB" || reply == "CCC" || reply == "DDD")
            return chosen_answer(reply[0] - 'A');
        if (reply == "HNT") return hint();
        if (reply == "STD") {
            study_material(prefix, lesson_number);
            send_command("SCREEN,FIRST");
            return;
        }
        if (reply == "MAG") {
            show_magnified_picture(current().picture);
            send_command("SCREEN,FIRST");
            return;
        }
        if (reply == "HLP") {
            show_help("practest.hlp");
            send_command("SCREEN,FIRST");
            return;
        }
        if (reply == "ESC") return leave(reply);
        const int number = position_number(reply);
        if (number > 0) {
            // The icon is drawn again even when the move is then refused or the number is that of
            // the current question.
            repaint_icon(lesson, number);
            if (move_refused("M=0")) return;
            if (number - 1 != position) go_to(number - 1);
        }
    }

    // A move away from an open position is refused while tries are left to it.
    bool move_refused(std::string_view message_colour_after) {
        const lesson_item& item = current();
        // One choice is kept back, since the last one left would be no real try. With 4 choices
        // and 1 try made, 4 - 1 - 1 leaves 2 and the move is refused; after 3 tries 0 are left and
        // it is allowed. An untouched question can always be left.
        const int left = item.choice_count - tries_ - 1;
        if (tries_ == 0 || left <= 0 || item.state != item_state::open) return false;
        send_command("OPTION,COLOR,M=28");
        send_command("MESSAGE,YOU HAVE " + std::to_string(left) +
                     (left == 1 ? " TRY LEFT BEFORE YOU CAN GO ON." :
                                  " TRIES LEFT BEFORE YOU CAN GO ON."));
        send_command("OPTION,COLOR," + std::string(message_colour_after));
        send_command("SCREEN,FIRST");
        return true;
    }

    void move_to(int p, std::string_view message_colour_after) {
        if (!move_refused(message_colour_after)) go_to(p);
    }

    void go_to(int p) {
        show(p);
        tries_ = 0;
        hint_length_ = 0;
        if (current().state == item_state::open) send_command("SCREEN,FIRST");
    }

    // Callers count the try before coming here. The item's state is whatever the feedback function
    // returns, and while that is still open the student can answer again.
    void judged(bool right, std::string_view remark, int choices) {
        lesson_item& item = current();
        item.state = right ? show_right_feedback(tries_, position, score_, finished_)
                           : show_wrong_feedback(remark, tries_, position, finished_, choices);
        if (item.state != item_state::open) send_command("SCREEN,FIRST,ICO_GREAT");
    }

    // Enter takes the typed answer of an open fill-in item. A multiple-choice item is
    // answered with its buttons only: its input field may still hold an earlier text.
    void typed_answer() {
        lesson_item& item = current();
        if (item.state != item_state::open || !is_fill_in(item)) return;
        send_command("SCREEN,RECOVER,ONE_INP");
        item.student_answer = read_reply();
        trim_spaces(item.student_answer);
        // Spaces are trimmed before this test, so Enter on a blank field costs no try.
        if (item.student_answer.empty()) return;
        ++tries_;
        judged(alternatives_accept(item, item.student_answer), "", 4);
    }

    void chosen_answer(int k) {
        lesson_item& item = current();
        if (item.state != item_state::open || !shows_choice(item, k)) return;
        // The button's place is not the slot: order maps one to the other, and slot 0 is the right
        // answer. If order[1] is 0, button B is right wherever the others lie.
        const auto slot = static_cast<std::size_t>(item.order[static_cast<std::size_t>(k)]);
        ++tries_;
        item.student_answer = item.slots[slot].answer;
        judged(slot == 0, item.slots[slot].remark, item.choice_count);
    }

    void hint() {
        lesson_item& item = current();
        if (item.state != item_state::open || !is_fill_in(item)) return;
        // A hint costs a try just as an answer does. For "PARIS" the hints show "P", then "PA",
        // then "PAR", and the third closes the item without touching the score. After two wrong
        // typed answers the very first hint closes it.
        ++tries_;
        display_field("ONE_INP", item.slots[0].answer.substr(
                                     0, static_cast<std::size_t>(hint_length_ + 1)));
        ++hint_length_;
        if (tries_ >= hint_tries) {
            item.state = item_state::late_or_wrong;
            merge_icon(item.state, icon_place(position + 1));
            hint_length_ = 0;
            ++finished_;
        }
        send_command("SCREEN,FIRST");
    }

    void leave(std::string& reply) {
        // With all ten finished there is nothing to lose, so the reply stays "ESC" and the loop
        // ends without a question.
        if (finished_ >= 10) return;
        if (yes_no_box("END PRACTICE",
                       "You have not completed this lesson,  do you want to quit anyway?") ==
            'N')
            reply.clear();
        send_command("SCREEN,FIRST");
    }

    void show_counters() {
        display_field("SCORE", std::to_string(score_));
        display_field("DONE", std::to_string(finished_));
        const lesson_item& item = current();
        // The best answer is shown only once the item is closed, so an open question does not give
        // it away.
        show_answer_lines(item, false, item.state != item_state::open);
    }
};

} // namespace

void practice_lesson(std::string_view subject_prefix, int lesson_number,
                     std::string_view subject_name) {
    auto lesson = lesson_questions(
        std::string(subject_prefix) + "LES." + std::to_string(lesson_number), lesson_mode::practice);
    // Without a lesson this returns before any screen is opened, so there is nothing to close.
    if (!lesson) return;
    practice(std::move(*lesson), subject_prefix, lesson_number).take(subject_name);
}

} // namespace tq
