// The test against the fake screen manager: answering and changing answers, quitting,
// scoring with icons and sweeps, the review, and what is recorded after the puzzle game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/run_state.h"
#include "learn/take_test.h"
#include "learn/tests/lesson_fixture.h"
#include "platform/console.h"
#include "tests/support/faulty_files.h"

namespace tq {
namespace {

using commands = std::vector<std::string>;
using testing::count_of;
using testing::in_order;
using testing::reply_question;

constexpr auto test_mode = lesson_mode::test;

// Index 0 is position 1. The entries AAA press a button; the others are typed into the input
// field, so positions 3 and 6 to 10 are fill-in items. Tests copy this list and spoil single
// entries.
const std::vector<std::string> all_right = {"AAA", "AAA", "cat", "AAA", "AAA",
                                            "dog", "red", "blue", "sun", "moon"};

// The reply to SCREEN,COORD for the icon of zero-based position q: place(0) is "7,4" and place(9)
// is "16,4". The icon commands expected below, such as MERGE,ICO1.IMG,7,4, repeat these
// coordinates.
std::string place(int q) { return std::to_string(q + 7) + ",4"; }

// Decides how answer() scripts a reply, so these four words can't be used as typed answers.
bool is_button(std::string_view answer) {
    return answer == "AAA" || answer == "BBB" || answer == "CCC" || answer == "DDD";
}

struct test_run {
    testing::test_machine machine;
    std::vector<testing::fixture_item> items = testing::ten_items();

    // Player 0 is the supervisor and gets no player file; a student has to be number 3, because
    // the file name is fixed. The replies for drawing the first question are queued here, so a
    // test's own script begins with position 1 on the screen.
    explicit test_run(int player = 3) {
        testing::write_lesson(machine, items);
        run().current_player_number = player;
        if (player != 0) machine.write_file("PLR.3", "Ann Lee, ,3\n");
        reply_question(machine.screen, items[0], test_mode);
    }
    testing::fake_screen& screen() { return machine.screen; }
    const commands& sent() { return machine.screen.commands(); }
    // Runs the whole test, review and game in one call, so every reply must be queued beforehand.
    void start() { take_test("GEOLES.1", "GEO", 1, "Geography"); }

    // Answers position q (a button reply, or a text typed into the input field).
    void answer(int q, std::string_view text) {
        if (is_button(text)) {
            screen().replies({text, place(q)});
            return;
        }
        screen().replies({"RET", text});
        field_[static_cast<std::size_t>(q)] = text;
        if (text.find_first_not_of(' ') != std::string_view::npos) screen().reply(place(q));
    }
    // Moves on from the current position to q with the given key, answering what leaving a
    // fill-in item reads back: its input field, as the last answer left it.
    void move(std::string_view key, int q) {
        screen().reply(key);
        const auto& item = items[static_cast<std::size_t>(position_)];
        if (item.wrong.empty()) screen().reply(field_[static_cast<std::size_t>(position_)]);
        position_ = q;
        reply_question(screen(), items[static_cast<std::size_t>(q)], test_mode);
    }
    void next(int q) { move("GRT", q); }
    // Answers every position in turn, ending at position 10.
    void answer_all(const std::vector<std::string>& answers) {
        for (int q = 0; q < 10; ++q) {
            answer(q, answers[static_cast<std::size_t>(q)]);
            if (q < 9) next(q + 1);
        }
    }
    // "ESC", "Yes" to finishing, and the places of the ten icons drawn by the scoring.
    void finish() {
        screen().replies({"ESC", "YES"});
        for (int q = 0; q < 10; ++q) screen().reply(place(q));
    }
    int position_ = 0;
    std::string field_[10]; // what each fill-in item's input field holds
    // The score records of the player file, lines without their CR LF.
    std::vector<std::string> player_lines() {
        std::vector<std::string> lines;
        std::string text = machine.read_file("PLR.3");
        for (std::size_t at = 0; at < text.size();) {
            auto end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            at = end + 1;
        }
        return lines;
    }
};

// Only the opening is compared: the screen start, the two icons and the answer forms make 17
// commands together. A command added to one of these lists changes that number too.
TEST(take_test, builds_its_screen_without_study_score_or_hint) {
    test_run t;
    t.screen().replies({"ESC", "YES"});
    t.start();
    commands build = testing::screen_start();
    build.insert(build.end(), {"MERGE,QUIT_ICO.AID,20,69", "MERGE,DONE_ICO.AID,20,69"});
    build.insert(build.end(), testing::answer_forms().begin(), testing::answer_forms().end());
    EXPECT_EQ(commands(t.sent().begin(), t.sent().begin() + 17), build);
    EXPECT_EQ(count_of(t.sent(), "SCREEN,SELECT,+,ICO_HINT27"), 0);
}

TEST(take_test, all_right_scores_100_plays_the_game_and_records_it) {
    test_run t;
    t.answer_all(all_right);
    t.finish();
    // LES steps back from position 10 to 9, ESC leaves the review, and AOK answers the message box
    // about the puzzle file.
    t.screen().replies({"LES", "ESC", "AOK"}); // review; the game's missing puzzle file
    t.start();
    const auto& sent = t.sent();
    EXPECT_TRUE(in_order(sent, {"SCREEN,FIRST,ICO_GREAT", "SCREEN,COORD,ICO_3", "MERGE,ICO4.IMG,9,4",
                                "DISPLAY,YOUR=YOUR ANSWER: cat"}));
    EXPECT_TRUE(in_order(sent, {"DISPLAY,TITLE=END OF LESSON", "SCREEN,COORD,ICO_1",
                                "MERGE,ICO1.IMG,7,4", "SCREEN,COORD,ICO_10",
                                "MERGE,ICO1.IMG,16,4", "MERGE,SCORE1.AID,18,59",
                                "DISPLAY,SCORE=100", "MERGE,QUIT_ICO.AID,20,69",
                                "DISPLAY,FEEDBACK1=Select  any item",
                                "DISPLAY,FEEDBACK2=to see the  best",
                                "DISPLAY,FEEDBACK3=answer or select",
                                "DISPLAY,FEEDBACK4=QUIT to continue", "SCREEN,FIRST,ICO_GREAT",
                                "OPTION,COLOR,D=30", "DISPLAY,YOUR=YOUR ANSWER: moon",
                                "DISPLAY,BEST=BEST ANSWER: moon", "OPTION,COLOR,D=S"}));
    // The review moves without restarting input, and shows the best answer of each question.
    EXPECT_TRUE(in_order(sent, {"DISPLAY,SCORE=100", "MERGE,9.IMG,4,3",
                                "DISPLAY,YOUR=YOUR ANSWER: sun", "DISPLAY,BEST=BEST ANSWER: sun",
                                "DISPLAY,TITLE=FILE NOT FOUND", "OPTION,EFFECT,INVISIBLE",
                                "CLOSE", "OPTION,EFFECT,VISIBLE"}));
    // Position q, counted from 0, starts its sweep at 200 + 50 * q Hz when it is right, so the
    // tenth starts at 650.
    EXPECT_EQ(testing::sweep_starts(t.machine.log),
              (std::vector<int>{200, 250, 300, 350, 400, 450, 500, 550, 600, 650}));
    // The last field is -1 once the game has ended for want of its puzzle file. A score whose game
    // has not ended yet carries 0 there, as the test of interrupted sessions shows.
    EXPECT_EQ(t.player_lines(),
              (std::vector<std::string>{"Ann Lee, ,3", "GEO,1,12/21/2026,100,12/21/2026,100,1,-1"}));
    EXPECT_EQ(t.screen().unread(), 0u);
}

TEST(take_test, a_score_of_60_is_recorded_without_a_game) {
    test_run t;
    t.machine.write_file("PLR.3", "Ann Lee, ,3\nGEO,1,1/2/2026,80,1/2/2026,80,1,500\n");
    auto answers = all_right;
    answers[1] = "BBB";   // False
    answers[3] = "CCC";   // 6
    answers[5] = "cow";   // not dog
    answers[8] = "*sun";  // a wildcard typed in is no wildcard
    t.answer_all(answers);
    t.finish();
    t.screen().reply("ESC");
    t.start();
    const auto& sent = t.sent();
    EXPECT_TRUE(in_order(sent, {"MERGE,ICO1.IMG,7,4", "MERGE,ICO3.IMG,8,4", "MERGE,ICO1.IMG,9,4",
                                "MERGE,ICO3.IMG,10,4", "MERGE,ICO1.IMG,11,4",
                                "MERGE,ICO3.IMG,12,4", "MERGE,ICO3.IMG,15,4",
                                "DISPLAY,SCORE=60"}));
    EXPECT_EQ(count_of(sent, "DISPLAY,TITLE=FILE NOT FOUND"), 0);
    // Right answers sweep up, wrong ones down, each 50 Hz a position higher.
    EXPECT_EQ(testing::sweep_starts(t.machine.log),
              (std::vector<int>{200, 450, 300, 550, 400, 650, 500, 550, 800, 650}));
    EXPECT_EQ(t.player_lines(),
              (std::vector<std::string>{"Ann Lee, ,3", "GEO,1,1/2/2026,80,1/2/2026,80,2,0"}));
    EXPECT_EQ(t.screen().unread(), 0u);
    // One line for each asked item: its number in the file, the letter of the chosen answer
    // in the file's order or the text typed.
    const auto& d = t.machine.clock.date;
    char at[32];
    std::snprintf(at, sizeof at, "%04d-%02d-%02d 12:00:00,3,GEO,1,", d.year, d.month, d.day);
    std::string log;
    for (const char* line : {"1,right,choice,A", "2,wrong,choice,B", "3,right,typed,cat",
                             "4,wrong,choice,B", "5,right,choice,A", "6,wrong,typed,cow",
                             "7,right,typed,red", "8,right,typed,blue", "9,wrong,typed,*sun",
                             "10,right,typed,moon"})
        log += at + std::string(line) + "\r\n";
    EXPECT_EQ(t.machine.read_file("tqanswer.log"), log);
}

TEST(take_test, the_game_opens_at_70_and_not_at_60) {
    struct row {
        std::vector<std::size_t> wrong; // positions answered wrong
        int score;
    };
    for (const row& r : {row{{1, 3, 5}, 70}, row{{1, 3, 5, 8}, 60}}) {
        const bool game = r.score == 70;
        test_run t;
        auto answers = all_right;
        for (std::size_t q : r.wrong) answers[q] = is_button(answers[q]) ? "BBB" : "wrong";
        t.answer_all(answers);
        t.finish();
        t.screen().reply("ESC"); // the review
        if (game) t.screen().reply("AOK"); // the game's missing puzzle file
        t.start();
        EXPECT_EQ(count_of(t.sent(), "DISPLAY,SCORE=" + std::to_string(r.score)), 1) << r.score;
        EXPECT_EQ(count_of(t.sent(), "DISPLAY,TITLE=FILE NOT FOUND"), game ? 1 : 0) << r.score;
        const auto& d = t.machine.clock.date;
        const std::string scored = std::to_string(d.month) + '/' + std::to_string(d.day) + '/' +
                                   std::to_string(d.year) + ',' + std::to_string(r.score);
        EXPECT_EQ(t.player_lines()[1],
                  "GEO,1," + scored + ',' + scored + ",1," + (game ? "-1" : "0"))
            << r.score;
        EXPECT_EQ(t.screen().unread(), 0u) << r.score;
    }
}

TEST(take_test, a_response_log_that_cannot_be_written_leaves_the_score_recorded) {
    test_run t;
    std::filesystem::create_directory(t.machine.folder() / "tqanswer.log");
    t.answer_all(all_right);
    t.finish();
    t.screen().replies({"ESC", "AOK"}); // review; the game's missing puzzle file
    ::testing::internal::CaptureStderr();
    t.start();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("tqanswer.log"), std::string::npos) << said;
    EXPECT_EQ(t.player_lines()[1].substr(0, 6), "GEO,1,");
    EXPECT_EQ(count_of(t.sent(), "DISPLAY,TITLE=NOT SAVED"), 0);
    EXPECT_EQ(t.screen().unread(), 0u);
}

// The letter of the button does not matter, only the text behind it, and each item has its own
// rule for wildcards and letter case. Three of the four changed answers are still right, which
// gives 90.
TEST(take_test, answers_are_judged_by_their_text) {
    test_run t;
    auto answers = all_right;
    answers[4] = "DDD";       // "PARIS", a wrong answer spelt as the right one
    answers[2] = "a kitten";  // contains "kitt"
    answers[6] = "RED";       // other letter case
    answers[7] = "A KITTEN";  // "*kitt" is not an alternative here, and counts case
    t.answer_all(answers);
    t.finish();
    t.screen().replies({"ESC", "AOK"});
    t.start();
    const auto& sent = t.sent();
    // Rows 9, 11, 13 and 14 belong to positions 3, 5, 7 and 8; only the last of them gets the
    // wrong icon.
    EXPECT_TRUE(in_order(sent, {"MERGE,ICO1.IMG,9,4", "MERGE,ICO1.IMG,11,4",
                                "MERGE,ICO1.IMG,13,4", "MERGE,ICO3.IMG,14,4",
                                "DISPLAY,SCORE=90"}));
    EXPECT_EQ(t.player_lines().at(1), "GEO,1,12/21/2026,90,12/21/2026,90,1,-1");
}

TEST(take_test, answers_change_until_the_test_is_scored) {
    test_run t;
    t.answer(0, "BBB"); // Madrid
    t.answer(0, "AAA"); // changed to Paris
    t.next(1);
    t.answer(1, "AAA");
    t.next(2);
    t.answer(2, "cat");
    t.answer(2, "   "); // only spaces: the answer is gone, the item stays answered
    for (int q = 3; q < 10; ++q) {
        t.next(q);
        t.answer(q, all_right[static_cast<std::size_t>(q)]);
    }
    t.finish();
    t.screen().replies({"3", "3,4"});      // review: position 3, its icon drawn again
    t.screen().replies({"AAA", "RET", "ESC", "AOK"}); // answers no longer change
    t.start();
    const auto& sent = t.sent();
    EXPECT_TRUE(in_order(sent, {"DISPLAY,YOUR=YOUR ANSWER: Madrid", "MERGE,ICO4.IMG,7,4",
                                "DISPLAY,YOUR=YOUR ANSWER: Paris"}));
    EXPECT_TRUE(in_order(sent, {"DISPLAY,YOUR=YOUR ANSWER: cat", "SCREEN,RECOVER,ONE_INP",
                                "DISPLAY,YOUR= "}));
    EXPECT_TRUE(in_order(sent, {"DISPLAY,TITLE=END OF LESSON", "MERGE,ICO3.IMG,9,4",
                                "DISPLAY,SCORE=90", "MERGE,ICO3.IMG,3,4", "MERGE,3.IMG,4,3",
                                "SCREEN,FIRST", "DISPLAY,YOUR= ",
                                "DISPLAY,BEST=BEST ANSWER: cat"}));
    // Seven Enters, and five moves on from a fill-in item.
    EXPECT_EQ(count_of(sent, "SCREEN,RECOVER,ONE_INP"), 12);
    EXPECT_EQ(t.player_lines().at(1), "GEO,1,12/21/2026,90,12/21/2026,90,1,-1");
    EXPECT_EQ(t.screen().unread(), 0u);
}

TEST(take_test, an_answer_typed_and_left_without_enter_is_taken_as_enter_takes_it) {
    // Typed at position 2 (a fill-in item) and left with PgDn, PgUp or a position icon,
    // without Enter: the answer is kept, trimmed, and the icon shows it answered. Back at it
    // and left again with the same text, nothing changes.
    struct {
        const char* leave; // the reply that leaves position 2
        const char* typed; // what its field holds then
        int to;            // the position it goes to (multiple choice)
        const char* kept;  // the answer then shown back at position 2
    } cases[] = {
        {"GRT", "kitten", 3, "kitten"},
        {"LES", " cat ", 1, "cat"},
        {"4", "cat", 3, "cat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leave);
        test_run t;
        t.next(1);
        t.next(2);
        t.field_[2] = c.typed;
        t.screen().replies({c.leave, c.typed, place(2)});
        reply_question(t.screen(), t.items[static_cast<std::size_t>(c.to)], test_mode);
        t.screen().replies({"3", place(2)}); // back by its icon, which is drawn again
        reply_question(t.screen(), t.items[2], test_mode);
        t.position_ = 2;
        t.next(3);
        t.screen().replies({"ESC", "YES"}); // quit with open items
        t.start();
        const auto& sent = t.sent();
        EXPECT_TRUE(in_order(sent, {"SCREEN,RECOVER,ONE_INP", "SCREEN,COORD,ICO_3",
                                    "MERGE,ICO4.IMG,9,4",
                                    std::string("DISPLAY,ONE_INP=") + c.kept}));
        EXPECT_EQ(count_of(sent, "MERGE,ICO4.IMG,9,4"), 2); // answered, then drawn again
        EXPECT_EQ(count_of(sent, "SCREEN,RECOVER,ONE_INP"), 2);
        EXPECT_EQ(t.screen().unread(), 0u);
    }
}

// Enter (a double click) on a multiple-choice item does not take the hidden input field's
// text, which may be the answer of an earlier fill-in item; hidden buttons answer nothing.
TEST(take_test, replies_of_controls_the_item_has_not_leave_the_answer) {
    // No text follows RET and no place follows the hidden buttons. If one of them were taken as an
    // answer, the program would swallow the next scripted key and the script would no longer fit.
    test_run t;
    t.answer(0, "AAA");
    t.screen().replies({"RET"});
    t.next(1);
    t.screen().replies({"CCC", "DDD"}); // two choices
    t.next(2);
    t.screen().replies({"AAA"});        // fill-in
    t.screen().replies({"ESC", "YES"});
    t.start();
    const auto& sent = t.sent();
    EXPECT_EQ(count_of(sent, "SCREEN,RECOVER,ONE_INP"), 0);
    // Only position 1 was answered, once; its answer stood through the Enter.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(count_of(sent, "SCREEN,COORD,ICO_" + std::to_string(n)), n == 1 ? 1 : 0) << n;
    EXPECT_EQ(count_of(sent, "DISPLAY,YOUR=YOUR ANSWER: Paris"), 2);
    EXPECT_EQ(t.screen().unread(), 0u);
}

// An item that never had an answer stays open when spaces are entered, in contrast to one whose
// answer is wiped out by them. One open item is enough for ESC to offer quitting instead of
// finishing.
TEST(take_test, spaces_alone_do_not_answer_an_open_item) {
    test_run t;
    for (int q = 0; q < 10; ++q) {
        t.answer(q, q == 5 ? "    " : all_right[static_cast<std::size_t>(q)]);
        if (q < 9) t.next(q + 1);
    }
    // finish() can't be used here, as leaving without scoring asks for no icon places.
    t.screen().replies({"ESC", "YES"}); // position 6 is open: "QUIT LESSON"
    t.start();
    const auto& sent = t.sent();
    EXPECT_EQ(count_of(sent, "DISPLAY,TITLE=QUIT LESSON"), 1);
    EXPECT_EQ(count_of(sent, "SCREEN,COORD,ICO_6"), 0);
    EXPECT_EQ(sent.back(), "CLOSE");
    EXPECT_EQ(t.player_lines(), (std::vector<std::string>{"Ann Lee, ,3"}));
}

TEST(take_test, quitting_keeps_the_answers_or_leaves_without_a_trace) {
    test_run t;
    t.answer(0, "AAA");
    // After a No the DONE icon is merged again and the same question continues without being
    // redrawn, so no question replies are queued.
    t.screen().replies({"ESC", "NO8"}); // the test goes on
    t.next(1);
    t.screen().replies({"LES"});        // back at position 1: its answer is still there
    // next() sends only GRT, so the replies for drawing position 1 a second time are queued by
    // hand.
    reply_question(t.screen(), t.items[0], test_mode);
    t.screen().replies({"ESC", "YES"});
    t.start();
    const auto& sent = t.sent();
    EXPECT_TRUE(in_order(sent, {"DISPLAY,TITLE=QUIT LESSON", "MERGE,DONE_ICO.AID,20,69", "MERGE,2.IMG,4,3",
                                "MERGE,1.IMG,4,3", "DISPLAY,YOUR=YOUR ANSWER: Paris",
                                "DISPLAY,TITLE=QUIT LESSON", "CLOSE"}));
    EXPECT_EQ(sent.back(), "CLOSE");
    EXPECT_EQ(t.player_lines(), (std::vector<std::string>{"Ann Lee, ,3"}));
    // Leaving early must not leave a working file behind in the course folder either.
    EXPECT_FALSE(t.machine.has_file("temp"));
}

TEST(take_test, refusing_to_finish_keeps_the_test_going) {
    test_run t;
    t.answer_all(all_right);
    // Refusing asks for no icon places, as the scoring has not begun; the finish() that follows
    // brings up the same dialog again and supplies them.
    t.screen().replies({"ESC", "NO8"});
    t.finish();
    t.screen().replies({"ESC", "AOK"});
    t.start();
    EXPECT_TRUE(in_order(t.sent(), {"DISPLAY,TITLE=END OF LESSON", "MERGE,DONE_ICO.AID,20,69",
                                    "DISPLAY,TITLE=END OF LESSON", "DISPLAY,SCORE=100"}));
}

// Player 0 reaches the game with 60, a score at which a student gets none. The missing puzzle
// file's message proves that the game was started.
TEST(take_test, the_supervisor_plays_below_70_and_nothing_is_recorded) {
    test_run t(0);
    auto answers = all_right;
    // These are the four button items, where BBB is a wrong choice; six right answers remain.
    for (int q : {0, 1, 3, 4}) answers[static_cast<std::size_t>(q)] = "BBB";
    t.answer_all(answers);
    t.finish();
    t.screen().replies({"ESC", "AOK"});
    t.start();
    const auto& sent = t.sent();
    EXPECT_TRUE(in_order(sent, {"DISPLAY,SCORE=60", "DISPLAY,TITLE=FILE NOT FOUND",
                                "DISPLAY,MESSAGE,1=Error opening GEOmys.dat"}));
    EXPECT_FALSE(t.machine.has_file("PLR.0"));
    EXPECT_FALSE(t.machine.has_file("temp"));
    EXPECT_EQ(t.screen().unread(), 0u);
}

TEST(take_test, a_student_without_a_player_file_plays_no_game) {
    test_run t;
    // The constructor has already written the file, so it is removed afterwards while player 3
    // stays the current one. A score of 100 would otherwise lead to the game.
    std::filesystem::remove(t.machine.folder() / "PLR.3");
    t.answer_all(all_right);
    t.finish();
    t.screen().reply("ESC");
    t.start();
    EXPECT_EQ(count_of(t.sent(), "DISPLAY,TITLE=FILE NOT FOUND"), 0);
    // Recording must not create a player file. As only ESC was queued for the review, the empty
    // queue also shows that no message box asked for an answer.
    EXPECT_FALSE(t.machine.has_file("PLR.3"));
    EXPECT_EQ(t.screen().unread(), 0u);
}

// Uses a bare machine, since nothing of the prepared lesson is needed. The test ends without
// sending a single command, not even a message box, and the player file stays as it was.
TEST(take_test, a_missing_lesson_file_records_nothing) {
    testing::test_machine machine;
    machine.write_file("PLR.3", "Ann Lee, ,3\n");
    run().current_player_number = 3;
    take_test("GEOLES.7", "GEO", 7, "Geography");
    EXPECT_TRUE(machine.screen.commands().empty());
    EXPECT_EQ(machine.read_file("PLR.3"), "Ann Lee, ,3\n");
}

// The replies run out on purpose, and the next request for input throws input_closed through
// take_test. The score survives only because it is written at the scoring, before the review
// begins; its last field is still 0.
TEST(take_test, the_score_is_kept_when_the_session_ends_in_the_review_or_the_game) {
    struct {
        const char* where;
        std::initializer_list<std::string_view> after_scoring;
    } cases[] = {
        {"review", {"LES"}},
        {"game", {"ESC"}}, // the puzzle file opens: input ends while the game builds its board
    };
    for (const auto& c : cases) {
        test_run t;
        // With a puzzle file present the game gets past opening it, so the second case breaks off
        // inside the game and not at a message box.
        t.machine.write_file("GEOmys.dat", "@A clue\r\nTHE PHRASE\r\n");
        t.answer_all(all_right);
        t.finish();
        t.screen().replies(c.after_scoring);
        EXPECT_THROW(t.start(), input_closed) << c.where;
        EXPECT_EQ(t.player_lines(), (std::vector<std::string>{
                                        "Ann Lee, ,3", "GEO,1,12/21/2026,100,12/21/2026,100,1,0"}))
            << c.where;
    }
}

// Saving is tried twice, at the scoring and again after the game, and each failure is told. That
// is why two of the three AOK replies after the scoring belong to the same message.
TEST(take_test, a_score_that_cannot_be_written_is_told_and_the_old_file_kept) {
    test_run t;
    const std::string before = "Ann Lee, ,3\r\nGEO,1,1/2/2026,80,1/2/2026,80,1,500\r\n";
    t.machine.write_file("PLR.3", before);
    // The fault strikes when the finished new file is to replace the old one, the step at which
    // the previous scores could be lost.
    testing::wrap_files().failing_replace = {"plr.3"};
    t.answer_all(all_right);
    t.finish();
    t.screen().replies({"AOK", "ESC", "AOK", "AOK"}); // not saved; review; no puzzle; not saved
    t.start();
    const std::string not_saved = "NOT SAVED: Your score could not be saved: the course "
                                  "folder could not be written (it may be full or read-only).";
    EXPECT_EQ(message_boxes(t.machine.screen), (std::vector<std::string>{"END OF LESSON: Are you sure you are "
                                                         "finished with this lesson?",
                                                         not_saved, "FILE NOT FOUND: Error "
                                                         "opening GEOmys.dat", not_saved}));
    EXPECT_TRUE(in_order(t.sent(), {"DISPLAY,SCORE=100", "DISPLAY,TITLE=NOT SAVED",
                                    "SCREEN,FIRST,ICO_GREAT"}))
        << "told at the scoring, before the review";
    // Compares the whole file, line endings included, so even a rewrite with the same scores in
    // another form would be noticed.
    EXPECT_EQ(t.machine.read_file("PLR.3"), before);
    EXPECT_EQ(t.screen().unread(), 0u);
}

// The second save has to write the complete score, not just change the last field, because the
// first one left no line to change. The count must still be 1: two attempts at saving are one test
// taken.
TEST(take_test, a_score_refused_at_the_scoring_is_written_with_its_bonus_after_the_game) {
    test_run t;
    auto& faults = testing::wrap_files();
    faults.lock_problem = "another program has kept the course folder locked";
    // One refusal makes the save at the scoring fail and lets the one after the game through.
    faults.lock_refusals = 1;
    t.answer_all(all_right);
    t.finish();
    t.screen().replies({"AOK", "ESC", "AOK"}); // not saved; review; no puzzle file
    t.start();
    EXPECT_EQ(count_of(t.sent(), "DISPLAY,TITLE=NOT SAVED"), 1);
    EXPECT_EQ(t.player_lines(), (std::vector<std::string>{
                                    "Ann Lee, ,3", "GEO,1,12/21/2026,100,12/21/2026,100,1,-1"}));
    EXPECT_EQ(t.screen().unread(), 0u);
}

} // namespace
} // namespace tq
