// The practice against the fake screen manager: the screen, tries and refused moves, hints,
// typed answers with alternatives, points and the finished counter, leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/run_state.h"
#include "learn/practice_lesson.h"
#include "learn/tests/lesson_fixture.h"

namespace tq {
namespace {

using commands = std::vector<std::string>;
using testing::count_of;
using testing::in_order;
using testing::reply_question;

constexpr auto practice = lesson_mode::practice;

struct practice_run {
    testing::test_machine machine;
    std::vector<testing::fixture_item> items = testing::ten_items();

    practice_run() {
        testing::write_lesson(machine, items);
        reply_question(machine.screen, items[0], practice);
    }
    testing::fake_screen& screen() { return machine.screen; }
    // Moves with a reply that is taken and shows the question of position p.
    void moved_to(std::string_view reply, int p) {
        screen().reply(reply);
        reply_question(screen(), items[static_cast<std::size_t>(p)], practice);
    }
    const commands& sent() { return machine.screen.commands(); }
    void start() { practice_lesson("GEO", 1, "Geography"); }
};

// The commands that follow the first occurrence of `first`, as many as `expected` holds.
commands after(const commands& all, std::string_view first, std::size_t n) {
    auto at = std::find(all.begin(), all.end(), first);
    if (at == all.end()) return {};
    const auto left = static_cast<std::size_t>(all.end() - at);
    return commands(at, at + static_cast<long>(std::min(n, left)));
}

TEST(practice_lesson, builds_its_screen_and_shows_the_first_question) {
    practice_run p;
    p.machine.write_file("map.pic", "picture 1 1\nattr 31\nchars\nx\n");
    p.screen().replies({"ESC", "YES"});
    p.start();
    commands build = testing::screen_start();
    build.insert(build.end(), {"MERGE,STUD.AID,22,48",
                               "MERGE,SCORE1.AID,18,59", "MERGE,DONE.AID,21,59",
                               "MERGE,QUIT_ICO.AID,20,69"});
    build.insert(build.end(), testing::answer_forms().begin(), testing::answer_forms().end());
    build.push_back("OPTION,EFFECT,INVISIBLE");
    EXPECT_EQ(commands(p.sent().begin(), p.sent().begin() + 20), build);
    EXPECT_TRUE(in_order(p.sent(), {"MERGE,1.IMG,4,3", "MERGE,MAP.pic,18,5"}));
    EXPECT_TRUE(in_order(p.sent(), {"DISPLAY,AQUES=Paris", "EXIT,RET=V,ESC=A,UPA=U,DNA=D,TAB=N,BAT=P",
                                    "SCREEN,INPUT/RC", "OPTION,COLOR,M=0", "MESSAGE",
                                    "DISPLAY,TITLE=END PRACTICE"}));
    const commands end = {"DISPLAY,SCORE=0", "DISPLAY,DONE=0", "OPTION,COLOR,D=30",
                          "OPTION,COLOR,D=S", "OPTION,COLOR,M=0", "MESSAGE",
                          "OPTION,EFFECT,INVISIBLE", "CLOSE", "OPTION,EFFECT,VISIBLE"};
    EXPECT_EQ(commands(p.sent().end() - 9, p.sent().end()), end);
    EXPECT_EQ(p.screen().unread(), 0u);
}

TEST(practice_lesson, refuses_to_move_on_while_tries_are_left) {
    practice_run p;
    p.screen().replies({"BBB", "7,4"});        // Madrid: wrong, first try
    p.screen().replies({"GRT"});               // refused: 2 tries left
    p.screen().replies({"CCC", "7,4"});        // Rome: wrong, second try
    p.screen().replies({"5"});                 // refused: 1 try left
    p.screen().replies({"DDD", "7,4"});        // London: wrong, third try ends the item
    p.moved_to("GRT", 1);
    p.screen().replies({"ESC", "YES"});
    p.start();
    const auto& sent = p.sent();
    EXPECT_EQ(after(sent, "MESSAGE,YOU HAVE 2 TRIES LEFT BEFORE YOU CAN GO ON.", 3),
              (commands{"MESSAGE,YOU HAVE 2 TRIES LEFT BEFORE YOU CAN GO ON.",
                        "OPTION,COLOR,M=S", "SCREEN,FIRST"}));
    EXPECT_EQ(after(sent, "MESSAGE,YOU HAVE 1 TRY LEFT BEFORE YOU CAN GO ON.", 3),
              (commands{"MESSAGE,YOU HAVE 1 TRY LEFT BEFORE YOU CAN GO ON.", "OPTION,COLOR,M=0",
                        "SCREEN,FIRST"}));
    EXPECT_EQ(count_of(sent, "OPTION,COLOR,M=28"), 2);
    // The refusals stayed at position 1: its number was shown again only after the third try.
    EXPECT_EQ(count_of(sent, "MERGE,1.IMG,4,3"), 1);
    EXPECT_EQ(count_of(sent, "MERGE,5.IMG,4,3"), 0);
    EXPECT_TRUE(in_order(sent, {"MESSAGE,YOU HAVE 1 TRY LEFT BEFORE YOU CAN GO ON.",
                                "DISPLAY,FEEDBACK1=London is the", "MERGE,ICO3.IMG,7,4",
                                "SCREEN,FIRST,ICO_GREAT", "DISPLAY,SCORE=0", "DISPLAY,DONE=1",
                                "DISPLAY,YOUR=YOUR ANSWER: London",
                                "DISPLAY,BEST=BEST ANSWER: Paris", "MERGE,2.IMG,4,3"}));
    EXPECT_EQ(count_of(sent, "MERGE,ICO3.IMG,7,4"), 1);
}

TEST(practice_lesson, a_two_choice_item_ends_at_the_first_wrong_try) {
    practice_run p;
    p.moved_to("2", 1);
    p.screen().replies({"BBB", "8,4"}); // False
    p.moved_to("GRT", 2);
    p.screen().replies({"ESC", "NO8", "ESC", "YES"});
    p.start();
    const auto& sent = p.sent();
    EXPECT_EQ(count_of(sent, "OPTION,COLOR,M=28"), 0);
    EXPECT_TRUE(in_order(sent, {"MERGE,2.IMG,4,3", "SCREEN,FIRST", "SCREEN,COORD,ICO_2",
                                "MERGE,ICO3.IMG,8,4", "SCREEN,FIRST,ICO_GREAT", "DISPLAY,DONE=1",
                                "MERGE,3.IMG,4,3", "SCREEN,SELECT,+,ICO_HINT27"}));
    // "No" to the question keeps the practice going; "Yes" ends it.
    EXPECT_EQ(count_of(sent, "DISPLAY,TITLE=END PRACTICE"), 2);
    EXPECT_EQ(p.screen().unread(), 0u);
}

TEST(practice_lesson, three_hints_fail_a_fill_in_item) {
    practice_run p;
    p.moved_to("3", 2);
    p.screen().replies({"HNT", "HNT", "HNT", "9,4", "HNT", "RET", "ESC", "YES"});
    p.start();
    const auto& sent = p.sent();
    EXPECT_TRUE(in_order(sent, {"DISPLAY,ONE_INP=c", "SCREEN,FIRST", "DISPLAY,ONE_INP=ca",
                                "SCREEN,FIRST", "DISPLAY,ONE_INP=cat", "SCREEN,COORD,ICO_3",
                                "MERGE,ICO3.IMG,9,4", "SCREEN,FIRST", "DISPLAY,SCORE=0",
                                "DISPLAY,DONE=1", "DISPLAY,BEST=BEST ANSWER: cat"}));
    // Once failed, neither a fourth hint nor Enter does anything.
    EXPECT_EQ(count_of(sent, "DISPLAY,ONE_INP=cat"), 1);
    EXPECT_EQ(count_of(sent, "SCREEN,RECOVER,ONE_INP"), 0);
    EXPECT_EQ(count_of(sent, "DISPLAY,SCORE=10"), 0);
}

TEST(practice_lesson, takes_typed_answers_with_alternatives_and_trims_them) {
    practice_run p;
    p.moved_to("3", 2);
    p.screen().replies({"RET", "  KITTEN  ", "9,4"}); // "*kitt" counts case: wrong
    p.screen().replies({"RET", "     "});             // nothing typed: no try
    p.screen().replies({"GRT"});                      // refused, 2 tries left
    p.screen().replies({"RET", "kitten", "9,4"});     // right at the second try
    p.screen().replies({"AAA", "RET"});               // finished: nothing happens
    p.moved_to("6", 5);
    p.screen().replies({"RET", "DOG", "12,4"}); // right at the first try
    p.screen().replies({"ESC", "YES"});
    p.start();
    const auto& sent = p.sent();
    EXPECT_TRUE(in_order(sent, {"SCREEN,RECOVER,ONE_INP", "MERGE,112WRONG.IMG,7,58",
                                "DISPLAY,YOUR=YOUR ANSWER: KITTEN",
                                "MESSAGE,YOU HAVE 2 TRIES LEFT BEFORE YOU CAN GO ON.",
                                "MERGE,112RIGHT.IMG,7,58", "MERGE,ICO2.IMG,9,4",
                                "SCREEN,FIRST,ICO_GREAT", "DISPLAY,SCORE=5", "DISPLAY,DONE=1",
                                "DISPLAY,YOUR=YOUR ANSWER: kitten", "MERGE,6.IMG,4,3",
                                "MERGE,ICO1.IMG,12,4", "DISPLAY,SCORE=15", "DISPLAY,DONE=2",
                                "DISPLAY,YOUR=YOUR ANSWER: DOG"}));
    EXPECT_EQ(count_of(sent, "SCREEN,RECOVER,ONE_INP"), 4);
    EXPECT_EQ(p.screen().unread(), 0u);
}

TEST(practice_lesson, a_finished_position_does_not_take_answers_again) {
    practice_run p;
    p.screen().replies({"AAA", "7,4"});       // Paris: right at the first try
    p.screen().replies({"BBB", "AAA", "DDD"}); // nothing happens
    p.screen().replies({"1", "7,4"});          // its own icon: drawn again, no move
    p.screen().replies({"ESC", "YES"});
    p.start();
    const auto& sent = p.sent();
    EXPECT_EQ(count_of(sent, "SCREEN,COORD,ICO_1"), 2);
    EXPECT_EQ(count_of(sent, "MERGE,ICO1.IMG,7,4"), 2);
    EXPECT_EQ(count_of(sent, "MERGE,112RIGHT.IMG,7,58"), 1);
    EXPECT_EQ(count_of(sent, "MERGE,1.IMG,4,3"), 1);
    EXPECT_EQ(count_of(sent, "DISPLAY,SCORE=10"), 6);
    EXPECT_EQ(count_of(sent, "DISPLAY,SCORE=20"), 0);
    EXPECT_EQ(count_of(sent, "DISPLAY,DONE=1"), 6);
    EXPECT_EQ(p.screen().unread(), 0u);
}

// Replies that a screen may give although the item has no such control: Enter (a double
// click) on a multiple-choice item, whose input field is hidden and may hold an older text;
// the hidden answer buttons C and D of a two-choice item; the hint and answer buttons where
// the item has none. None of them is a try.
TEST(practice_lesson, replies_of_controls_the_item_has_not_are_no_try) {
    practice_run p;
    p.screen().replies({"RET", "HNT"});        // four choices
    p.moved_to("2", 1);
    p.screen().replies({"CCC", "DDD", "GRT"}); // two choices; not refused: no try was made
    reply_question(p.screen(), p.items[2], practice);
    p.screen().replies({"AAA", "DDD", "GRT"}); // fill-in
    reply_question(p.screen(), p.items[3], practice);
    p.screen().replies({"ESC", "YES"});
    p.start();
    const auto& sent = p.sent();
    EXPECT_EQ(count_of(sent, "SCREEN,RECOVER,ONE_INP"), 0);
    EXPECT_EQ(count_of(sent, "OPTION,COLOR,M=28"), 0);
    EXPECT_TRUE(in_order(sent, {"MERGE,2.IMG,4,3", "MERGE,3.IMG,4,3", "MERGE,4.IMG,4,3"}));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(count_of(sent, "SCREEN,COORD,ICO_" + std::to_string(n)), 0) << n;
    EXPECT_EQ(count_of(sent, "DISPLAY,DONE=0"), 10); // one a reply: nothing finished
    EXPECT_EQ(p.screen().unread(), 0u);
}

TEST(practice_lesson, ten_right_answers_score_100_and_escape_ends_without_a_question) {
    practice_run p;
    const std::vector<std::string> answers = {"AAA", "AAA", "cat", "AAA", "AAA",
                                              "dog", "red", "blue", "sun", "moon"};
    for (int q = 0; q < 10; ++q) {
        const auto& answer = answers[static_cast<std::size_t>(q)];
        if (answer.size() == 3 && answer[0] == answer[2] && answer[0] >= 'A' && answer[0] <= 'D')
            p.screen().reply(answer);
        else
            p.screen().replies({"RET", answer});
        p.screen().reply(std::to_string(q + 7) + ",4");
        if (q < 9) p.moved_to("GRT", q + 1);
    }
    p.screen().reply("ESC");
    p.start();
    const auto& sent = p.sent();
    EXPECT_EQ(count_of(sent, "DISPLAY,TITLE=END PRACTICE"), 0);
    EXPECT_TRUE(in_order(sent, {"DISPLAY,SCORE=100", "DISPLAY,DONE=10", "CLOSE"}));
    EXPECT_EQ(count_of(sent, "MERGE,ICO1.IMG,16,4"), 1);
    // Nothing is written: the course folder holds the lesson file only.
    const auto files = std::distance(std::filesystem::directory_iterator(p.machine.folder()),
                                     std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1);
    // Ten rising sweeps, each starting 50 Hz above the one before.
    EXPECT_EQ(testing::sweep_starts(p.machine.log),
              (std::vector<int>{200, 250, 300, 350, 400, 450, 500, 550, 600, 650}));
    EXPECT_EQ(p.screen().unread(), 0u);
}

TEST(practice_lesson, the_sound_switch_changes_its_picture_and_silences_the_sweeps) {
    for (bool cga : {false, true}) {
        SCOPED_TRACE(cga ? "CGA" : "EGA");
        practice_run p;
        run().cga_display = cga;
        p.screen().replies({"SND", "AAA", "7,4", "ESC", "YES"});
        p.start();
        const auto& sent = p.sent();
        EXPECT_FALSE(run().sound_switch);
        EXPECT_EQ(count_of(sent, "MERGE,SOUNDON.IMG,22,70"), cga ? 0 : 1);
        EXPECT_EQ(count_of(sent, "MERGE,SOUNDOFF.IMG,22,70"), cga ? 0 : 1);
        EXPECT_TRUE(in_order(sent, {"SCREEN,INPUT/RC", "OPTION,COLOR,M=0", "MESSAGE",
                                    "SCREEN,FIRST", "DISPLAY,SCORE=0", "MERGE,ICO1.IMG,7,4"}));
        EXPECT_TRUE(p.machine.log.empty());
    }
}

TEST(practice_lesson, help_and_magnify_start_input_again) {
    practice_run p;
    p.screen().replies({"HLP", "MAG", "XYZ", "ESC", "YES"});
    p.start();
    EXPECT_TRUE(in_order(p.sent(), {"OPEN,WAITMESS.IMG,9,9", "CLOSE", "SCREEN,FIRST",
                                    "DISPLAY,SCORE=0", "SCREEN,FIRST", "DISPLAY,SCORE=0",
                                    "DISPLAY,SCORE=0"}));
}

TEST(practice_lesson, a_missing_lesson_file_shows_nothing) {
    testing::test_machine machine;
    practice_lesson("GEO", 2, "Geography");
    EXPECT_TRUE(machine.screen.commands().empty());
}

} // namespace
} // namespace tq
