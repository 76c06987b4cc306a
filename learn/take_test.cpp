// take_test: ten questions answered in any order, scored together at the end, recorded in the
// player file at once, reviewed with their best answers; the puzzle game's dollars are added
// to the record when the game ends.
#include "learn/take_test.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <string>

#include "common/channel.h"
#include "common/course_lock.h"
#include "common/device_routines.h"
#include "common/dialogs.h"
#include "common/help_viewer.h"
#include "common/run_state.h"
#include "data/player_file.h"
#include "data/response_log.h"
#include "learn/lesson_questions.h"
#include "learn/lesson_screen.h"
#include "learn/puzzle_game.h"
#include "learn/question_screen.h"
#include "learn/study_material.h"
#include "platform/machine.h"
#include "text/text_case.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr int pass_score = 70;

bool answer_is_right(const lesson_item& item) {
    const std::string& answer = item.student_answer;
    if (answer.empty()) return false;
    return same_ignoring_case(answer, item.slots[0].answer) || alternatives_accept(item, answer);
}

class test : lesson_run {
public:
    test(loaded_lesson loaded, std::string_view subject_prefix, int number)
        : lesson_run{std::move(loaded), std::string(subject_prefix), number, lesson_mode::test} {
        chosen_slot_.fill(-1);
    }

    void take(std::string_view subject_name) {
        build_screen(subject_name);
        show(0);
        std::string reply;
        while (reply != "ESC") {
            reply = read_lesson_reply();
            if (!act(reply)) return;
            show_answer_lines(current(), true, review_);
        }
        record_result();
        close_lesson_screen();
    }

private:
    int score_ = 0;
    bool review_ = false;
    record_outcome recorded_;
    std::array<int, 10> chosen_slot_{}; // each position's chosen answer in file order (0 is A)

    void build_screen(std::string_view subject_name) {
        open_lesson_screen(subject_name, lesson.header);
        send_command("MERGE,QUIT_ICO.AID,20,69");
        send_command("MERGE,DONE_ICO.AID,20,69");
        merge_answer_forms();
    }

    void restart_input() {
        if (!review_) send_command("SCREEN,FIRST");
    }

    // Acts on one reply; false when the student quit the test before it was scored.
    bool act(std::string& reply) {
        if (reply == "SND") {
            switch_sound();
        } else if (reply == "RET") {
            typed_answer();
        } else if (reply == "LES" || reply == "GRT") {
            keep_typed_answer();
            show((position + (reply == "LES" ? 9 : 1)) % 10);
            restart_input();
        } else if (reply == "AAA" || reply == "BBB" || reply == "CCC" || reply == "DDD") {
            chosen_answer(reply[0] - 'A');
        } else if (reply == "MAG") {
            show_magnified_picture(current().picture);
            restart_input();
        } else if (reply == "HLP") {
            show_help("taketest.hlp");
            restart_input();
        } else if (reply == "ESC") {
            return review_ || finish(reply);
        } else if (const int number = position_number(reply); number > 0) {
            repaint_icon(lesson, number);
            if (number - 1 != position) {
                keep_typed_answer();
                show(number - 1);
                send_command("SCREEN,FIRST");
            }
        }
        return true;
    }

    void mark_answered() {
        current().state = item_state::answered;
        merge_icon(item_state::answered, icon_place(position + 1));
    }

    // The text typed at a fill-in item becomes its answer, trimmed (all spaces clear it); true
    // when it is an answer that marks the item answered. A multiple-choice item is answered
    // with its buttons only: its input field may still hold an earlier text.
    bool take_typed_text() {
        lesson_item& item = current();
        if (review_ || !is_fill_in(item)) return false;
        send_command("SCREEN,RECOVER,ONE_INP");
        item.student_answer = read_reply();
        trim_spaces(item.student_answer);
        return !item.student_answer.empty();
    }

    // Enter takes the typed answer and leaves the field.
    void typed_answer() {
        if (!take_typed_text()) return;
        send_command("SCREEN,FIRST,ICO_GREAT");
        mark_answered();
    }

    // Moving to another question (PgDn, PgUp, a position icon) takes what is typed as Enter
    // does, so that an answer typed and left without Enter is not lost.
    void keep_typed_answer() {
        const lesson_item& item = current();
        const std::string taken = item.student_answer;
        const bool answered = item.state == item_state::answered;
        if (take_typed_text() && !(answered && item.student_answer == taken)) mark_answered();
    }

    void chosen_answer(int k) {
        lesson_item& item = current();
        if (review_ || !shows_choice(item, k)) return;
        const int slot = item.order[static_cast<std::size_t>(k)];
        item.student_answer = item.slots[static_cast<std::size_t>(slot)].answer;
        chosen_slot_[static_cast<std::size_t>(position)] = slot;
        mark_answered();
        send_command("SCREEN,FIRST,ICO_GREAT");
    }

    bool any_open() {
        for (int q = 0; q < 10; ++q)
            if (item_at(lesson, q).state == item_state::open) return true;
        return false;
    }

    // "ESC" before the scoring: quit (false), go on, or score the finished test.
    bool finish(std::string& reply) {
        reply.clear();
        if (any_open()) {
            if (yes_no_box("QUIT LESSON",
                           "You have not completed this test.  Do you want to quit anyway?") ==
                'Y') {
                send_command("CLOSE");
                return false;
            }
            send_command("MERGE,DONE_ICO.AID,20,69");
            return true;
        }
        if (yes_no_box("END OF LESSON", "Are you sure you are finished with this lesson?") ==
            'N') {
            send_command("MERGE,DONE_ICO.AID,20,69");
            return true;
        }
        score_test();
        return true;
    }

    void score_test() {
        for (int q = 0; q < 10; ++q) {
            lesson_item& item = item_at(lesson, q);
            const bool right = answer_is_right(item);
            item.state = right ? item_state::right_first_try : item_state::late_or_wrong;
            if (right) score_ += 10;
            merge_icon(item.state, icon_place(q + 1));
            if (tq::run().sound_switch) right ? rising_sweep(q) : falling_sweep(q);
        }
        send_command("MERGE,SCORE1.AID,18,59");
        display_field("SCORE", std::to_string(score_));
        send_command("MERGE,QUIT_ICO.AID,20,69");
        send_command("DISPLAY,FEEDBACK1=Select  any item");
        send_command("DISPLAY,FEEDBACK2=to see the  best");
        send_command("DISPLAY,FEEDBACK3=answer or select");
        send_command("DISPLAY,FEEDBACK4=QUIT to continue");
        review_ = true;
        record_score(0);
        if (recorded_.status != record_outcome::no_player_file) log_responses();
        send_command("SCREEN,FIRST,ICO_GREAT");
    }

    // The class report's lines of this test. The score is what counts: a log that cannot be
    // written is told on standard error only.
    void log_responses() {
        const calendar_date d = time_source().today();
        const long s = time_source().seconds_of_day();
        char at[32];
        std::snprintf(at, sizeof at, "%04d-%02d-%02d %02ld:%02ld:%02ld", d.year, d.month, d.day,
                      s / 3600 % 24, s / 60 % 60, s % 60);
        std::vector<logged_response> lines;
        for (int q = 0; q < 10; ++q) {
            const lesson_item& item = item_at(lesson, q);
            const int slot = chosen_slot_[static_cast<std::size_t>(q)];
            lines.push_back({at, tq::run().current_player_number, prefix, lesson_number,
                             lesson.question_order[static_cast<std::size_t>(q)] + 1,
                             item.state == item_state::right_first_try, slot < 0,
                             slot < 0 ? item.student_answer : std::string(1, char('A' + slot))});
        }
        if (const auto problem = append_responses(lines))
            std::cerr << "tqlearn: the answers of this test were not added to "
                      << response_log_file << ": " << *problem << '\n';
    }

    // The score is written as soon as it is known, so that a session that ends during the
    // review or the game (a closed terminal, a killed program) keeps it.
    void record_score(int bonus) {
        recorded_ =
            record_test_score(tq::run().current_player_number, prefix, lesson_number, score_, bonus);
        if (recorded_.status == record_outcome::failed)
            tell_not_saved("Your score", recorded_.problem);
    }

    // After the review: the game of a pass, and its dollars added to the record written at
    // the scoring (tried again whole, with the dollars, when that write failed). The
    // supervisor, who has no player file, plays whatever the score and keeps nothing.
    void record_result() {
        const int player = tq::run().current_player_number;
        if (recorded_.status == record_outcome::no_player_file) {
            if (player == 0) play_puzzle_game(prefix, score_, 0);
            return;
        }
        const int bonus = score_ >= pass_score ? play_puzzle_game(prefix, score_, player) : 0;
        if (recorded_.status == record_outcome::failed) {
            record_score(bonus);
        } else if (bonus != 0) {
            const auto added = record_test_bonus(player, prefix, lesson_number, bonus);
            if (added.status == record_outcome::failed) tell_not_saved("Your bonus", added.problem);
        }
    }
};

} // namespace

void take_test(std::string_view lesson_file, std::string_view subject_prefix, int lesson_number,
               std::string_view subject_name) {
    auto lesson = lesson_questions(lesson_file, lesson_mode::test);
    if (!lesson) return;
    test(std::move(*lesson), subject_prefix, lesson_number).take(subject_name);
}

} // namespace tq
