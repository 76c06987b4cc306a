// The item form of the lesson editor against the fake screen manager: how an item is shown,
// read back and marked.
#include <gtest/gtest.h>

#include "common/run_state.h"
#include "learn/tests/command_checks.h"
#include "learn/tests/screen_script.h"
#include "manager/lesson_item_form.h"
#include "manager/tests/editor_script.h"
#include "tests/support/test_machine.h"

namespace tq::testing {
namespace {

// The slot counts from 0 while the form's item numbers count from 1, so slot 11 is shown as item
// 12. The index is used as given, so callers must pass a slot that the lesson has. The other slots
// keep their default state, which lets a test look at one item alone.
edited_lesson lesson_with(int slot, lesson_file_item item) {
    edited_lesson lesson;
    lesson.title = "Capitals";
    lesson.description = "Cities and their countries.";
    lesson.slots[static_cast<std::size_t>(slot)].item = std::move(item);
    return lesson;
}

// The three wrong answers differ on purpose: one with a remark, one whose remark is a single
// blank, and one with no answer text at all. The code 12TX carries both a type letter and the X
// for MUST, and belongs to slot 11.
lesson_file_item full_item() {
    lesson_file_item item;
    item.code = "12TX";
    item.prompt = "Choose one.";
    item.question = "Which city is the capital of France?";
    item.answers = "Paris";
    item.wrong = {answer_slot{"Lyon", "Too far south"}, answer_slot{"Nice", " "},
                  answer_slot{"", " "}};
    item.picture = "EIFFEL.pic";
    return item;
}

// The whole command list is compared, so a changed order or one extra command fails here. The
// other show tests check single fields and rely on this one for the order.
TEST(show_lesson_item, fills_every_field_of_the_form_in_order) {
    test_machine m;
    // The file is written as EIFFEL.PIC while the item names EIFFEL.pic. The lookup has to ignore
    // case, and the MERGE command keeps the item's own spelling.
    m.write_file("EIFFEL.PIC", "picture 1 1\nattr 31\nchars\nx\n");
    show_lesson_item(lesson_with(11, full_item()), 11);
    // The wrong-answer fields are switched on first, which undoes a switch-off left by an item
    // with a typed answer. TYPE and MUST are each sent twice: first 3 and N, then 1 and Y taken
    // from 12TX. The question fits on one line, so QUES,2 gets a single blank.
    EXPECT_EQ(m.screen.commands(), seq({"SCREEN,SELECT,+,BINP,BREMARK,CINP,CREMARK,DINP,DREMARK",
                                        "DISPLAY,NUMBER=12",
                                        "DISPLAY,LES_TIT=Capitals",
                                        "DISPLAY,LES_PRMPT=Cities and their countries.",
                                        "DISPLAY,ITEMPRMPT=Choose one.",
                                        "DISPLAY,QUES,1=Which city is the capital of France?",
                                        "DISPLAY,QUES,2= ",
                                        "DISPLAY,AINP=Paris",
                                        "DISPLAY,BINP=Lyon",
                                        "DISPLAY,BREMARK=Too far south",
                                        "DISPLAY,CINP=Nice",
                                        "DISPLAY,CREMARK= ",
                                        "DISPLAY,DINP=",
                                        "DISPLAY,DREMARK= ",
                                        "DISPLAY,TYPE=3",
                                        "DISPLAY,MUST=N",
                                        "DISPLAY,TYPE=1",
                                        "DISPLAY,MUST=Y",
                                        "MERGE,PIC_BOX.IMG,17,2",
                                        "MERGE,EIFFEL.pic,18,3"}));
}

// TYPE and MUST can be sent more than once for an item, as the full form above shows, so the value
// that counts here is the last one sent.
TEST(show_lesson_item, type_and_must_from_the_item_code) {
    struct code_case {
        std::string code;
        std::string type, must;
        char letter;
    };
    // An X at the very end sets MUST to Y, and the type letter is looked for in the last two
    // characters. In "5BX" the X gives Y and the B before it gives type 3; "5X" has no letter and
    // keeps type 3. In "5TB" both of the last two characters are type letters, and T is the one
    // expected, giving type 1.
    const code_case cases[] = {
        {"7B", "3", "N", 'B'},
        {"12T", "1", "N", 'T'},
        {"12TX", "1", "Y", 'T'},
        {"3PX", "2", "Y", 'P'},
        {"30", "3", "N", 0},
        {"5", "3", "N", 0},
        {"", "3", "N", 0},
        {"5X", "3", "Y", 0},
        {"5BX", "3", "Y", 'B'},
        // A letter further from the end is no type letter; the later one in T, P, B wins.
        {"5BXX", "3", "Y", 0},
        {"5TB", "1", "N", 'T'},
    };
    for (const code_case& c : cases) {
        test_machine m;
        lesson_file_item item;
        item.code = c.code;
        show_lesson_item(lesson_with(0, item), 0);
        EXPECT_EQ(shown(m.screen.commands(), "TYPE"), c.type) << c.code;
        EXPECT_EQ(shown(m.screen.commands(), "MUST"), c.must) << c.code;
        EXPECT_EQ(type_letter(c.code), c.letter) << c.code;
    }
}

// The widths 63, 64 and 65 lie on both sides of the limit of 64 characters a line, where an error
// of one would show.
TEST(show_lesson_item, question_wrapped_into_two_lines_of_64) {
    const std::string w63(63, 'w'), w64(64, 'w'), w65(65, 'w'), x30(30, 'x');
    struct wrap_case {
        std::string question, line1, line2;
    };
    // A break at a blank may leave a full line of 64, as in 64 w's followed by " y". A single word
    // of 65 has no blank to break at and is cut after 63, leaving "ww" for the second line. Blanks
    // around the text are dropped, and a line with nothing in it is sent as one blank.
    const wrap_case cases[] = {
        {"", " ", " "},
        {"   ", " ", " "},
        {"  Short question?  ", "Short question?", " "},
        {w64, w64, " "},
        // 65 characters would stay one line and lose its last one to the field's width
        {w63 + " y", w63, "y"},
        {w65, w65.substr(0, 63), "ww"},
        {w64 + " y", w64, "y"},
        // more than two lines: the rest is not shown
        {w63 + " " + w63 + " " + x30, w63, w63},
    };
    for (const wrap_case& c : cases) {
        test_machine m;
        lesson_file_item item;
        item.question = c.question;
        show_lesson_item(lesson_with(0, item), 0);
        EXPECT_EQ(shown(m.screen.commands(), "QUES,1"), c.line1) << c.question;
        EXPECT_EQ(shown(m.screen.commands(), "QUES,2"), c.line2) << c.question;
    }
}

// A "|" between alternatives or a "*" in the answer marks it as one to be typed, so the wrong
// answers have no use. A plain or empty answer leaves their fields on.
TEST(show_lesson_item, a_typed_answer_switches_the_wrong_answers_off) {
    const std::string off = "SCREEN,SELECT,-,BINP,BREMARK,CINP,CREMARK,DINP,DREMARK";
    // Only the first pair names its type; the element type is deduced from it, and the bare braces
    // that follow are converted to that type.
    for (const auto& [answer, typed] :
         {std::pair{"Paris|Lutetia", true}, {"*aris", true}, {"Paris", false}, {"", false}}) {
        test_machine m;
        lesson_file_item item;
        item.answers = answer;
        show_lesson_item(lesson_with(0, item), 0);
        EXPECT_EQ(contains(m.screen.commands(), off), typed) << answer;
        if (typed) {
            const std::string shown_answer = "DISPLAY,AINP=" + std::string(answer);
            // Finding both commands is not enough: the answer must be sent before the fields are
            // switched off.
            EXPECT_TRUE(sent_in_order(m.screen.commands(), {shown_answer, off}));
        }
    }
}

// The file on disk is sun.PIC and the item asks for SUN.pic, so the first case also covers a name
// that differs only in case.
TEST(show_lesson_item, only_a_picture_file_that_exists_is_merged) {
    for (const auto& [picture, merged] :
         {std::pair{"SUN.pic", true}, {"MOON.pic", false}, {"", false}}) {
        test_machine m;
        m.write_file("sun.PIC", "picture 1 1\nattr 31\nchars\nx\n");
        lesson_file_item item;
        item.picture = picture;
        show_lesson_item(lesson_with(0, item), 0);
        const auto& c = m.screen.commands();
        EXPECT_EQ(c.back() == "MERGE,SUN.pic,18,3", merged) << picture;
        // PIC_BOX.IMG is merged in every case, so the count is 2 with a picture and 1 without. An
        // item with a missing or empty picture name still gets the box.
        EXPECT_EQ(count_starting(c, "MERGE,"), merged ? 2 : 1) << picture;
        EXPECT_TRUE(contains(c, "MERGE,PIC_BOX.IMG,17,2"));
    }
}

// The replies are handed out in the order the form is read, so the fields must be recovered in
// exactly this sequence. Swapping two of them would put one field's text into another.
TEST(read_back_item, recovers_every_field_in_order_and_builds_the_item_code) {
    test_machine m;
    edited_lesson lesson;
    // The old code has a different number and no X. The result 12TX shows that it is rebuilt from
    // slot 11 + 1, type 1 (T) and must Y (X), with nothing kept from before.
    lesson.slots[11].item.code = "3T";
    form_values v;
    v.title = "Capitals ";
    v.description = "Cities.";
    v.prompt = "Choose one.";
    v.question1 = "Which city is the capital of France?";
    v.answer_a = " Paris ";
    v.wrong = {"Lyon", "Too far south", "Nice", "", "", ""};
    v.type = "1";
    v.must = "Y";
    // The last argument answers the SCREEN,COORD request that follows the fields, and the marker
    // is then merged at that same place.
    answer_read_back(m.screen, v, "18,73");
    // The third argument is the first slot of the page. The place on the page is 11 - 10 + 1 = 2,
    // asked for as SCREEN,COORD,2, while the marker file carries the lesson-wide number 12.
    read_back_item(lesson, 11, 10);
    EXPECT_EQ(m.screen.commands(),
              seq({"SCREEN,RECOVER,LES_TIT", "SCREEN,RECOVER,LES_PRMPT", "SCREEN,RECOVER,ITEMPRMPT",
                   "SCREEN,RECOVER,QUES,1", "SCREEN,RECOVER,QUES,2", "SCREEN,RECOVER,AINP",
                   "SCREEN,RECOVER,BINP", "SCREEN,RECOVER,BREMARK", "SCREEN,RECOVER,CINP",
                   "SCREEN,RECOVER,CREMARK", "SCREEN,RECOVER,DINP", "SCREEN,RECOVER,DREMARK",
                   "SCREEN,RECOVER,TYPE", "SCREEN,RECOVER,MUST", "SCREEN,COORD,2",
                   "MERGE,12.GRN,18,73"}));
    const item_slot& s = lesson.slots[11];
    EXPECT_EQ(s.item.code, "12TX");
    EXPECT_EQ(s.item.answers, "Paris");
    EXPECT_EQ(s.item.wrong[0].remark, "Too far south");
    EXPECT_EQ(s.item.wrong[2].answer, "");
    EXPECT_TRUE(s.complete);
    EXPECT_EQ(m.screen.unread(), 0u);
}

// Types 1, 2 and 3 become T, P and B; any other value, such as 0, 4 or nothing, adds no letter.
TEST(read_back_item, item_code_from_type_and_must) {
    struct code_case {
        int slot;
        std::string type, must, code;
    };
    // MUST counts only as a capital Y, with trailing blanks allowed: "Y " adds the X, while "y"
    // and "YES" do not. The type is read more loosely, so "2 " gives P and "1x" gives T. Slot 29
    // with type 0 and N comes out as plain "30".
    const code_case cases[] = {
        {4, "3", "N", "5B"},   {11, "1", "Y", "12TX"}, {2, "2", "Y", "3PX"}, {29, "3", "N", "30B"},
        {29, "0", "N", "30"},  {29, "", "Y", "30X"},   {0, "4", "N", "1"},   {0, "3", "y", "1B"},
        {0, "2 ", "Y ", "1P"}, {0, "1x", "YES", "1T"},
    };
    for (const code_case& c : cases) {
        test_machine m;
        edited_lesson lesson;
        // Nothing in 9PX fits all the cases, so a number, letter or X carried over from the old
        // code would show up.
        lesson.slots[static_cast<std::size_t>(c.slot)].item.code = "9PX";
        form_values v;
        v.type = c.type;
        v.must = c.must;
        answer_read_back(m.screen, v);
        // Integer division finds the first slot of the page of ten: slot 29 gives 29 / 10 * 10 =
        // 20, and slot 4 gives 0.
        read_back_item(lesson, c.slot, c.slot / 10 * 10);
        EXPECT_EQ(lesson.slots[static_cast<std::size_t>(c.slot)].item.code, c.code)
            << c.type << "|" << c.must;
    }
}

// Reading back must tell an untouched question from an edited one, since the two lines alone
// cannot say what blanks stood at the break. The question stored in the item before the call
// decides it.
TEST(read_back_item, joins_the_two_question_lines) {
    const std::string w63(63, 'w'), w64(64, 'w'), long_word(70, 'L');
    struct join_case {
        std::string before;       // the item's question when it was shown
        std::string line1, line2; // what the form gives back
        std::string question;
    };
    // Differences in blanks alone do not count as an edit, so the double blank before "end"
    // survives although the lines no longer show it. The word of 70 letters comes back whole, with
    // no blank put in at the break. Once the words differ, the two lines are trimmed and joined by
    // one blank, and an empty line adds none.
    const join_case cases[] = {
        // untouched: the text comes back as it was, whatever the field does with blanks
        {w63 + " end", w63, "end", w63 + " end"},
        {w63 + " end", w63 + " ", "end ", w63 + " end"},
        {w63 + "  end", w63, "end", w63 + "  end"},
        {long_word, long_word.substr(0, 64), long_word.substr(64), long_word},
        {"Short?", "Short?", " ", "Short?"},
        // more than two lines: what the two lines show
        {w63 + " " + w63 + " tail", w63, w63, w63 + " " + w63},
        // edited: the words stay apart
        {w63 + " end", w63, "finish", w63 + " finish"},
        {"Short?", "Short", "question?", "Short question?"},
        {"Short?", "Short ", "question?", "Short question?"},
        {"", " ", "Only the second line", "Only the second line"},
        {"", "Typed here", "", "Typed here"},
        {"Old", "", "", ""},
    };
    for (const join_case& c : cases) {
        test_machine m;
        edited_lesson lesson;
        lesson.slots[0].item.question = c.before;
        form_values v;
        v.question1 = c.line1;
        v.question2 = c.line2;
        answer_read_back(m.screen, v);
        read_back_item(lesson, 0, 0);
        EXPECT_EQ(lesson.slots[0].item.question, c.question) << c.line1 << "|" << c.line2;
    }
}

// This is a real round trip: what the form was sent becomes what it gives back. The first line
// ends after "and" at 62 characters, because "ends" would reach 67, and the other 37 go on the
// second line. The blank at the break is on neither line and has to be restored.
TEST(read_back_item, a_question_of_100_characters_shown_and_read_back_untouched_is_kept) {
    test_machine m;
    const std::string question =
        "Which river flows through Cairo, is the longest in Africa, and ends in a delta on the Med"
        "iterranean?";
    ASSERT_EQ(question.size(), 100u);
    lesson_file_item item;
    item.code = "4B";
    item.question = question;
    item.answers = "Nile";
    edited_lesson lesson = lesson_with(3, item);
    show_lesson_item(lesson, 3);
    answer_read_back(m.screen, shown_form(m.screen.commands()), "20,67");
    read_back_item(lesson, 3, 0);
    EXPECT_EQ(lesson.slots[3].item.question, question);
    EXPECT_EQ(lesson.slots[3].item.code, "4B");
    EXPECT_TRUE(lesson.slots[3].complete);
}

// Fields holding only blanks count as empty, so "   " as an answer leaves the item incomplete.
TEST(read_back_item, complete_only_with_a_question_and_an_answer) {
    struct complete_case {
        std::string question1, answer;
        bool complete;
    };
    const complete_case cases[] = {
        {"Q?", "A", true},
        {"Q?", "   ", false},
        {" ", "A", false},
        {" ", " ", false},
    };
    for (const complete_case& c : cases) {
        test_machine m;
        edited_lesson lesson;
        lesson.slots[14].complete = !c.complete; // the flag follows the form, both ways
        form_values v;
        v.question1 = c.question1;
        v.answer_a = c.answer;
        // A place is queued only for the complete case, because an incomplete item asks for none.
        // A reply queued there would stay unread and fail the last check.
        answer_read_back(m.screen, v, c.complete ? "19,73" : "");
        read_back_item(lesson, 14, 10);
        EXPECT_EQ(lesson.slots[14].complete, c.complete) << c.question1 << "|" << c.answer;
        // an item that is no longer complete keeps its marker until the page is drawn again
        EXPECT_EQ(contains(m.screen.commands(), "SCREEN,COORD,5"), c.complete);
        EXPECT_EQ(contains(m.screen.commands(), "MERGE,15.GRN,19,73"), c.complete);
        EXPECT_EQ(m.screen.unread(), 0u);
    }
}

// The place is still asked for, so its reply must be queued and is used up. SCREEN,COORD being the
// last command shows that no MERGE follows it.
TEST(read_back_item, on_cga_the_place_is_asked_and_no_marker_drawn) {
    test_machine m;
    run().cga_display = true;
    edited_lesson lesson;
    form_values v;
    v.question1 = "Q?";
    v.answer_a = "A";
    answer_read_back(m.screen, v, "17,67");
    read_back_item(lesson, 0, 0);
    EXPECT_TRUE(lesson.slots[0].complete);
    EXPECT_EQ(m.screen.commands().back(), "SCREEN,COORD,1");
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST(draw_item_markers, marks_the_complete_items_of_the_page_only) {
    for (bool cga : {false, true}) {
        test_machine m;
        run().cga_display = cga;
        edited_lesson lesson;
        // Slots 10 and 19 are the two ends of the page that starts at 10; 9 and 20 lie just
        // outside it and must stay unmarked although they are complete.
        for (int s : {9, 10, 14, 19, 20})
            lesson.slots[static_cast<std::size_t>(s)].complete = true;
        // One reply for each complete slot on the page, in slot order. Asking for an incomplete
        // slot's place would use up a reply meant for a later one.
        m.screen.replies({"17,67", "19,67", "21,73"});
        draw_item_markers(lesson, 10);
        // Each place is asked for just before its marker is drawn. Slot 14 is place 14 - 10 + 1 =
        // 5 on the page and item 15 of the lesson. With CGA the places are asked for in the same
        // way, but nothing is merged.
        const auto expected =
            cga ? seq({"SCREEN,COORD,1", "SCREEN,COORD,5", "SCREEN,COORD,10"})
                : seq({"SCREEN,COORD,1", "MERGE,11.GRN,17,67", "SCREEN,COORD,5",
                       "MERGE,15.GRN,19,67", "SCREEN,COORD,10", "MERGE,20.GRN,21,73"});
        EXPECT_EQ(m.screen.commands(), expected) << cga;
        EXPECT_EQ(m.screen.unread(), 0u);
    }
}

} // namespace
} // namespace tq::testing
