// The question area and the practice feedback against the fake screen manager: whole command
// sequences of show_question, the wrap of long questions and remarks, the random pictures,
// the tries rule and the sweeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/run_state.h"
#include "learn/question_screen.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using commands = std::vector<std::string>;

// Builds a multiple-choice item whose right answer is the first of `answers`, since only that one
// goes into the alternatives. `order` maps a button to a slot: with {2, 0, 3, 1}, button A shows
// slot 2 and B shows slot 0. `answers` must not be empty, because answers[0] is read unchecked.
lesson_item choice_item(std::vector<std::string> answers, std::array<int, 4> order) {
    lesson_item item;
    item.prompt = "Pick one";
    item.question = "Is the sky blue?";
    item.picture = "SKY.pic";
    item.alternatives = {answers[0]};
    for (std::size_t s = 0; s < answers.size(); ++s) item.slots[s].answer = answers[s];
    item.order = order;
    item.choice_count = static_cast<int>(answers.size());
    return item;
}

// Builds an item answered by typing. choice_count is 4 here too, yet the tests expect the field
// ONE_INP and no choice buttons, so the count alone does not make an item multiple choice. The
// picture name ".pic" has no stem and leads to S_TQ.IMG.
lesson_item fill_in_item() {
    lesson_item item;
    item.prompt = "Type the word";
    item.question = "A young cat is a ...";
    item.alternatives = {"kitten"};
    item.slots[0].answer = "kitten";
    item.picture = ".pic";
    item.choice_count = 4;
    return item;
}

// The item goes to position `position` of a question order; the other positions are unused.
void show_at(const lesson_item& item, int position, lesson_mode mode) {
    // The item sits at index 1 behind a blank one. The unused order entries stay 0 and point at
    // the blank, so reading the wrong position would show an empty question and fail the
    // expectations.
    std::vector<lesson_item> items{lesson_item{}, item};
    std::array<int, 10> order{};
    // `position` counts from 0 and must stay below 10, the size of the order; the picture shown
    // for it is one higher, so position 9 merges 10.IMG.
    order[static_cast<std::size_t>(position)] = 1;
    show_question(items, position, order, mode);
}

// Gives the twelve commands expected before the question text. Tests below rely on that count:
// index 11 is the picture, 12 and 13 are the two question lines. Adding or removing a command here
// means moving those indexes too.
const commands question_start(std::string_view number_picture, std::string_view picture,
                              std::string_view prompt) {
    return {"OPTION,EFFECT,INVISIBLE",
            "OPTION,COLOR,D=30",
            "DISPLAY,BEST=\xFF ",
            "DISPLAY,YOUR=  ",
            "OPTION,COLOR,D=S",
            "DISPLAY,CLUE=" + std::string(prompt),
            "SCREEN,SELECT,-,ICO_HINT27,ICO_A,ICO_B,ICO_C,ICO_D",
            "MERGE,COVER_Q.IMG,7,7",
            "MERGE,COVER.IMG,7,58",
            "MERGE,COVER1.IMG,17,1",
            "MERGE," + std::string(number_picture) + ",4,3",
            "MERGE," + std::string(picture) + ",18,5"};
}

// Takes `a` by value, so a shared list such as the common start can be extended several times
// without changing it.
commands joined(commands a, const commands& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(show_question, two_choices_show_only_a_and_b_in_the_answer_order) {
    testing::test_machine machine;
    machine.screen.replies({"1", "0"}); // ICO_B is on the screen, ICO_A is not
    // Button A takes slot order[0] = 1, "No", and B takes slot 0, "Yes". Entries 2 and 3 lie
    // beyond the two choices, and no command for C or D is expected. SKY.pic was not written to
    // the folder, hence S_TQ.IMG.
    show_at(choice_item({"Yes", "No"}, {1, 0, 2, 3}), 2, lesson_mode::practice);
    EXPECT_EQ(machine.screen.commands(),
              joined(question_start("3.IMG", "S_TQ.IMG", "Pick one"),
                     {"DISPLAY,QUES_1=Is the sky blue?", "DISPLAY,QUES_2= ",
                      "OPTION,COLOR,D=27", "SCREEN,SELECT,-,ONE_INP", "SCREEN,XVAR,ICO_B",
                      "MERGE,ICO_B.IMG,9,7", "SCREEN,XVAR,ICO_A", "MERGE,AQUES.AID,7,7",
                      "DISPLAY,BQUES=Yes", "DISPLAY,AQUES=No", "SCREEN,SELECT,+,ICO_A,ICO_B",
                      "OPTION,COLOR,D=S", "OPTION,EFFECT,VISIBLE"}));
}

TEST(show_question, four_choices_fill_d_c_then_b_and_a_with_the_item_picture) {
    testing::test_machine machine;
    // The file is stored as SKY.PIC while the item says SKY.pic: the picture must be found
    // regardless of letter case, and the command keeps the item's spelling.
    machine.write_file("SKY.PIC", "picture 1 1\nattr 31\nchars\nx\n");
    // The replies answer the SCREEN,XVAR questions in the order D, C, B, A. The 0 for D makes the
    // screen merge the form DQUES.AID; a 1 makes it merge the button's .IMG picture instead.
    machine.screen.replies({"0", "1", "1", "1"});
    // Traced through the order {2, 0, 3, 1}: A shows slot 2 "Red", B slot 0 "Blue", C slot 3
    // "Pink" and D slot 1 "Green". This order is not its own inverse, so swapping the roles of
    // button and slot would be noticed.
    show_at(choice_item({"Blue", "Green", "Red", "Pink"}, {2, 0, 3, 1}), 9,
            lesson_mode::test);
    EXPECT_EQ(machine.screen.commands(),
              joined(question_start("10.IMG", "SKY.pic", "Pick one"),
                     {"DISPLAY,QUES_1=Is the sky blue?", "DISPLAY,QUES_2= ",
                      "OPTION,COLOR,D=27", "SCREEN,SELECT,-,ONE_INP", "SCREEN,XVAR,ICO_D",
                      "MERGE,DQUES.AID,13,7", "DISPLAY,DQUES=Green", "SCREEN,SELECT,+,ICO_D",
                      "SCREEN,XVAR,ICO_C", "MERGE,ICO_C.IMG,11,7", "DISPLAY,CQUES=Pink",
                      "SCREEN,SELECT,+,ICO_C", "SCREEN,XVAR,ICO_B", "MERGE,ICO_B.IMG,9,7",
                      "SCREEN,XVAR,ICO_A", "MERGE,ICO_A.IMG,7,7", "DISPLAY,BQUES=Blue",
                      "DISPLAY,AQUES=Red", "SCREEN,SELECT,+,ICO_A,ICO_B", "OPTION,COLOR,D=S",
                      "OPTION,EFFECT,VISIBLE"}));
}

TEST(show_question, a_fill_in_item_has_the_hint_button_in_the_practice_only) {
    const commands fill_in = {"DISPLAY,QUES_1=A young cat is a ...", "DISPLAY,QUES_2= ",
                              "OPTION,COLOR,D=27", "OPTION,COLOR,D=S",
                              "SCREEN,SELECT,+,ONE_INP", "DISPLAY,ONE_INP="};
    const commands end = {"OPTION,COLOR,D=S", "OPTION,EFFECT,VISIBLE"};
    const auto start = question_start("1.IMG", "S_TQ.IMG", "Type the word");
    {
        SCOPED_TRACE("practice, hint form on the screen");
        testing::test_machine machine;
        // The one reply answers SCREEN,XVAR,ICO_HINT27. With 1 the hint picture is merged and its
        // button selected; with 0, in the next block, HINT.AID is merged as a field first.
        machine.screen.reply("1");
        show_at(fill_in_item(), 0, lesson_mode::practice);
        EXPECT_EQ(machine.screen.commands(),
                  joined(joined(start, fill_in),
                         joined({"SCREEN,XVAR,ICO_HINT27", "MERGE,HINT.IMG,10,51",
                                 "SCREEN,SELECT,+,ICO_HINT27"},
                                end)));
    }
    {
        SCOPED_TRACE("practice, hint form missing");
        testing::test_machine machine;
        machine.screen.reply("0");
        show_at(fill_in_item(), 0, lesson_mode::practice);
        const auto& sent = machine.screen.commands();
        EXPECT_NE(std::find(sent.begin(), sent.end(), "MERGE,HINT.AID,10,51/FIELD"), sent.end());
    }
    {
        SCOPED_TRACE("test");
        testing::test_machine machine;
        show_at(fill_in_item(), 0, lesson_mode::test);
        // Comparing the whole record also proves that no hint command is sent in test mode, not
        // even the question whether the hint form is there.
        EXPECT_EQ(machine.screen.commands(), joined(joined(start, fill_in), end));
        EXPECT_EQ(machine.screen.unread(), 0u);
    }
}

TEST(show_question, an_answered_fill_in_item_shows_the_student_answer) {
    testing::test_machine machine;
    auto item = fill_in_item();
    item.state = item_state::answered;
    item.student_answer = "kitty";
    show_at(item, 0, lesson_mode::test);
    const auto& sent = machine.screen.commands();
    const auto cleared = std::find(sent.begin(), sent.end(), "DISPLAY,ONE_INP=");
    ASSERT_NE(cleared, sent.end());
    // The field is emptied first and the stored answer written by the very next command. The
    // ASSERT above keeps the iterator from being advanced past the end when the clearing command
    // is missing.
    EXPECT_EQ(*(cleared + 1), "DISPLAY,ONE_INP=kitty");
}

TEST(show_question, a_missing_or_absent_picture_shows_the_stand_in) {
    struct picture_case {
        const char* picture;
        const char* file; // written to the course folder when not empty
        const char* merged;
    };
    const std::vector<picture_case> cases = {
        {"FROG.pic", "FROG.PIC", "MERGE,FROG.pic,18,5"},
        {"frog.cic", "Frog.CIC", "MERGE,frog.cic,18,5"},
        {"FROG.pic", "", "MERGE,S_TQ.IMG,18,5"},
        {".pic", ".pic", "MERGE,S_TQ.IMG,18,5"},
        {".pic", "", "MERGE,S_TQ.IMG,18,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " with file '" + c.file + "'");
        testing::test_machine machine;
        if (*c.file) machine.write_file(c.file, "picture 1 1\nattr 31\nchars\nx\n");
        auto item = fill_in_item();
        item.picture = c.picture;
        show_at(item, 0, lesson_mode::test);
        // Index 11 is the last command of question_start, the picture merged at 18,5.
        EXPECT_EQ(machine.screen.commands().at(11), c.merged);
    }
}

TEST(show_question, the_question_wraps_at_64_columns_into_two_lines) {
    struct wrap_case {
        std::string question;
        std::string line1, line2;
    };
    const std::vector<wrap_case> cases = {
        // 70 characters: the word crossing column 64 goes to the second line. Texts of
        // 64 and 65 characters stay one line, 66 break at the last space.
        {"Which of these animals can live both in water and on land as an adult?",
         "Which of these animals can live both in water and on land as an", "adult?"},
        {std::string(64, 'x'), std::string(64, 'x'), " "},
        {std::string(60, 'y') + " four", std::string(60, 'y') + " four", " "},
        {std::string(60, 'y') + " fourz", std::string(60, 'y'), "fourz"},
    };
    // The space at the break belongs to neither line: 60 y's and " fourz" make 66 characters and
    // split into the 60 y's and "fourz". An unused second line is sent as one space, not as an
    // empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        testing::test_machine machine;
        auto item = fill_in_item();
        item.question = c.question;
        show_at(item, 0, lesson_mode::test);
        const auto& sent = machine.screen.commands();
        EXPECT_EQ(sent.at(12), "DISPLAY,QUES_1=" + c.line1);
        EXPECT_EQ(sent.at(13), "DISPLAY,QUES_2=" + c.line2);
    }
}

// An empty question still sends both line commands, each with a single space, so the commands
// after them keep their places and the colour change stays at index 14.
TEST(show_question, an_empty_question_blanks_both_lines) {
    testing::test_machine machine;
    auto item = fill_in_item();
    item.question.clear();
    show_at(item, 0, lesson_mode::test);
    const auto& sent = machine.screen.commands();
    EXPECT_EQ(sent.at(12), "DISPLAY,QUES_1= ");
    EXPECT_EQ(sent.at(13), "DISPLAY,QUES_2= ");
    EXPECT_EQ(sent.at(14), "OPTION,COLOR,D=27");
}

// --- feedback ---

struct right_case {
    int tries;
    int random;
    commands sent;
    item_state state;
    int score, finished;
};

TEST(show_right_feedback, rewards_by_the_try_with_a_random_picture) {
    using enum item_state;
    // The pictures agree with r * n / 32768 + 1 rounded down, where n is 5 on the first two tries
    // and 3 later. So 16384 * 5 / 32768 = 2.5 gives picture 3, and 10923 is the smallest r that
    // gives picture 2 of 3. The score grows by 10, then 5, then nothing.
    const std::vector<right_case> cases = {
        {1, 0, {"MERGE,112RIGHT.IMG,7,58", "MERGE,ICO1.IMG,12,4"}, right_first_try, 30, 3},
        {1, 32767, {"MERGE,512RIGHT.IMG,7,58", "MERGE,ICO1.IMG,12,4"}, right_first_try, 30, 3},
        {2, 16384, {"MERGE,312RIGHT.IMG,7,58", "MERGE,ICO2.IMG,12,4"}, right_second_try, 25, 3},
        {3, 32767, {"MERGE,33RIGHT.IMG,7,58", "MERGE,ICO3.IMG,12,4"}, late_or_wrong, 20, 3},
        {5, 10923, {"MERGE,23RIGHT.IMG,7,58", "MERGE,ICO3.IMG,12,4"}, late_or_wrong, 20, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("try " + std::to_string(c.tries) + ", r " + std::to_string(c.random));
        testing::test_machine machine;
        machine.random.values = {c.random};
        // This reply answers SCREEN,COORD,ICO_6, as position 5 counts from 0, and the result icon
        // is then merged at the same place, 12,4.
        machine.screen.reply("12,4");
        // Starting values other than 0 show that the call adds to the running totals and does not
        // overwrite them.
        int score = 20, finished = 2;
        EXPECT_EQ(show_right_feedback(c.tries, 5, score, finished), c.state);
        EXPECT_EQ(machine.screen.commands(),
                  joined({"SCREEN,COORD,ICO_6", "MERGE,COVER.IMG,7,58"}, c.sent));
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(finished, c.finished);
    }
}

struct wrong_case {
    int tries, choices;
    item_state state;
    int finished;
    bool failed_icon;
};

TEST(show_wrong_feedback, ends_the_item_when_the_tries_are_used_up) {
    using enum item_state;
    // An item with n choices allows n - 1 wrong tries: one for 2 choices, two for 3, three for 4.
    // Until then it stays open, is not counted as finished and gets no failed icon.
    const std::vector<wrong_case> cases = {
        {1, 2, late_or_wrong, 1, true}, {1, 3, open, 0, false}, {2, 3, late_or_wrong, 1, true},
        {1, 4, open, 0, false},         {2, 4, open, 0, false}, {3, 4, late_or_wrong, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("try " + std::to_string(c.tries) + " of " + std::to_string(c.choices));
        testing::test_machine machine;
        // The highest random value picks the last picture of a set: number 5 on the first two
        // tries, number 2 on the third.
        machine.random.values = {32767};
        machine.screen.reply("7,4");
        int finished = 0;
        // An empty remark selects a WRONG picture; the two tests below pass a remark and get a
        // WFEED picture with text lines.
        EXPECT_EQ(show_wrong_feedback("", c.tries, 0, finished, c.choices), c.state);
        EXPECT_EQ(finished, c.finished);
        commands expected = {"SCREEN,COORD,ICO_1", "MERGE,COVER.IMG,7,58",
                             c.tries < 3 ? "MERGE,512WRONG.IMG,7,58" : "MERGE,23WRONG.IMG,7,58"};
        if (c.failed_icon) expected.push_back("MERGE,ICO3.IMG,7,4");
        EXPECT_EQ(machine.screen.commands(), expected);
    }
}

TEST(show_wrong_feedback, shows_a_remark_of_40_characters_on_three_lines) {
    testing::test_machine machine;
    // 16383 * 2 / 32768 is just under 1, so this is the highest value that still picks 1WFEED.IMG;
    // 32767 in the next test picks 2WFEED.IMG.
    machine.random.values = {16383};
    machine.screen.reply("9,4");
    int finished = 4;
    const std::string remark = "A frog lives on land and also in rivers.";
    ASSERT_EQ(remark.size(), 40u);
    EXPECT_EQ(show_wrong_feedback(remark, 1, 2, finished, 4), item_state::open);
    // The words wrap into lines of 15, 16 and 7 characters; adding "land" to the first would make
    // it 20. Try 1 of 4 choices leaves the item open, so no icon follows and `finished` stays 4.
    EXPECT_EQ(machine.screen.commands(),
              (commands{"SCREEN,COORD,ICO_3", "MERGE,COVER.IMG,7,58", "MERGE,1WFEED.IMG,8,58",
                        "DISPLAY,FEEDBACK1=A frog lives on",
                        "DISPLAY,FEEDBACK2=land and also in", "DISPLAY,FEEDBACK3=rivers."}));
    EXPECT_EQ(finished, 4);
}

TEST(show_wrong_feedback, a_long_remark_shows_its_first_three_lines) {
    testing::test_machine machine;
    machine.random.values = {32767};
    machine.screen.reply("9,4");
    int finished = 0;
    // Words that do not fit on three lines are dropped. This is the third wrong try of four
    // choices, so the failed icon comes last, after the remark.
    show_wrong_feedback("one two three four five six seven eight nine ten eleven", 3, 2, finished,
                        4);
    const auto& sent = machine.screen.commands();
    EXPECT_EQ(sent.at(2), "MERGE,2WFEED.IMG,8,58");
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& c) { return c.starts_with("DISPLAY,FEEDBACK"); }),
              3);
    EXPECT_EQ(sent.back(), "MERGE,ICO3.IMG,9,4");
}

TEST(feedback, sweeps_only_while_the_sound_switch_is_on) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        testing::test_machine machine;
        run().sound_switch = sound;
        machine.screen.replies({"7,4", "8,4"});
        int score = 0, finished = 0;
        show_right_feedback(1, 2, score, finished);
        // A copy is needed because the log is cleared next, so that its front is the first tone of
        // the wrong answer's sweep.
        const std::vector<std::string> right_tones = machine.log;
        machine.log.clear();
        show_wrong_feedback("", 1, 3, finished, 4);
        if (!sound) {
            EXPECT_TRUE(right_tones.empty());
            EXPECT_TRUE(machine.log.empty());
            continue;
        }
        // The sweeps climb with the position: 50 Hz a position.
        ASSERT_FALSE(right_tones.empty());
        // At position 2 the right sweep starts at 200 + 2 * 50 = 300 Hz; at position 3 the wrong
        // one starts at 400 + 3 * 50 = 550 Hz.
        EXPECT_EQ(right_tones.front(), "tone 300");
        ASSERT_FALSE(machine.log.empty());
        EXPECT_EQ(machine.log.front(), "tone 550");
    }
}

} // namespace
} // namespace tq
