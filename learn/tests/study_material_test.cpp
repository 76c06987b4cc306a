// The study material viewer, its question rows and the magnified picture against the fake
// screen manager.
#include <gtest/gtest.h>

#include "common/run_state.h"
#include "learn/question_rows.h"
#include "learn/study_material.h"
#include "learn/tests/screen_script.h"
#include "tests/support/test_machine.h"

namespace tq::testing {
namespace {

// Fills in only the prompt and the question; the other fields keep their defaults, as the row
// builder's results in these tests depend on these two alone.
lesson_file_item item(std::string prompt, std::string question) {
    lesson_file_item i;
    i.prompt = std::move(prompt);
    i.question = std::move(question);
    return i;
}

// Row 0 is an empty element, so item n of these three-row items begins at row 1 + 3 * (n - 1):
// item 3 at 7, item 12 at 34. Twelve items are used so that one-digit and two-digit numbers both
// occur.
TEST(question_rows, numbers_line_up_with_the_blank_byte_below_ten) {
    std::vector<lesson_file_item> items(12, item("Choose one.", "Which is it?"));
    const item_list rows = question_rows(items);
    // A failed size check has to stop the test here, because the lines below index up to row 36.
    ASSERT_EQ(rows.size(), 1u + 12 * 3);
    // item 3: rows 7 to 9; item 12: rows 34 to 36
    EXPECT_EQ(rows[7], "Choose one.");
    // The literal is split after \xFF because a hex escape takes in every hex digit that follows;
    // written in one piece, the 3 of the item number would become part of the escape.
    EXPECT_EQ(rows[8], "\xFF" "3.  Which is it?");
    EXPECT_EQ(rows[9], "\xFF");
    EXPECT_EQ(rows[34], "Choose one.");
    EXPECT_EQ(rows[35], "12.  Which is it?");
    EXPECT_EQ(rows[36], "\xFF");
    // Both questions begin in the same column: the blank byte stands for the tens digit.
    EXPECT_EQ(rows[8].find("Which"), rows[35].find("Which"));
}

// Rows of one item: the prompt's rows, the question's rows, the blank row.
struct wrap_case {
    std::string prompt, question;
    // The expected list includes the empty row 0, so the item's own text begins at the second
    // element.
    item_list rows;
};

// A prompt row holds up to 52 characters and a question row up to 48: 50 x's, a space and "y" stay
// together, while 51 x's push the "y" onto a row of its own. For questions the same step lies
// between 46 and 47 q's. A break at a space drops that space.
TEST(question_rows, prompts_wrap_at_51_and_questions_at_47_three_lines_each) {
    const std::string x50(50, 'x'), x51(51, 'x'), q46(46, 'q'), q47(47, 'q');
    // The cases come in pairs around each limit, then texts of four lines, whose fourth line is
    // dropped. Continuation rows of a question are indented by five spaces, the width of the blank
    // byte, digit, point and two spaces before its first row. An empty question gives no numbered
    // row at all, while an empty prompt still gives one empty row; the blank row closes the item
    // in both cases.
    const wrap_case cases[] = {
        {x50 + " y", "Q", {"", x50 + " y", "\xFF" "1.  Q", "\xFF"}},
        {x51 + " y", "Q", {"", x51, "y", "\xFF" "1.  Q", "\xFF"}},
        {"P", q46 + " y", {"", "P", "\xFF" "1.  " + q46 + " y", "\xFF"}},
        {"P", q47 + " y", {"", "P", "\xFF" "1.  " + q47, "     y", "\xFF"}},
        {x50 + " " + x50 + " " + x50 + " " + x50, "P",
         {"", x50, x50, x50, "\xFF" "1.  P", "\xFF"}},
        {"P", q46 + " " + q46 + " " + q46 + " " + q46,
         {"", "P", "\xFF" "1.  " + q46, "     " + q46, "     " + q46, "\xFF"}},
        {"", "", {"", "", "\xFF"}},
        {"Prompt", "", {"", "Prompt", "\xFF"}},
    };
    // Each case is a list of one item, which is why its number is 1 throughout; the prompt and
    // question are printed on failure to tell the cases apart.
    for (const wrap_case& c : cases)
        EXPECT_EQ(question_rows({item(c.prompt, c.question)}), c.rows) << c.prompt << "|" << c.question;
}

// The limit can fall in the middle of an item. Seven rows an item puts item 17 at row 1 + 16 * 7 =
// 113, so its three prompt rows just fit and its question is cut off.
TEST(question_rows, rows_stop_at_115) {
    const std::string x50(50, 'x'), q46(46, 'q');
    std::vector<lesson_file_item> many(
        30, item(x50 + " " + x50 + " " + x50, q46 + " " + q46 + " " + q46));
    // Gives each prompt its own first character, so that a row can be traced to its item; index
    // 16, which is item 17, begins with 'A' + 16. Only the first of the three prompt rows carries
    // it.
    for (std::size_t i = 0; i < many.size(); ++i) many[i].prompt[0] = static_cast<char>('A' + i);
    const item_list rows = question_rows(many);
    // each item gives seven rows; rows 113 to 115 are the prompt of item 17
    ASSERT_EQ(rows.size(), 1u + question_rows_max);
    // The first and last rows of item 17's prompt, then the blank row that ends item 16: together
    // they fix both where the cut falls and that no earlier row was lost.
    EXPECT_EQ(rows[113][0], 'A' + 16);
    EXPECT_EQ(rows[115], x50);
    EXPECT_EQ(rows[112], "\xFF");
}

// Each test starts with lesson 1 of GEO complete: picture list, study text and lesson file. Tests
// that need a gap ask for another lesson number or another picture instead of removing files.
struct viewer : ::testing::Test {
    test_machine m;
    void SetUp() override {
        // The mark [1] in the study text leads to the first name in this list. OCEAN has no
        // picture file, which the magnify test uses.
        m.write_file("GEOpic.1", "GLOBE.PIC\nOCEAN\n");
        m.write_file("GLOBE.PIC", "picture 1 1\nlegend A=31\nchars\nx\ncolors\nA\n");
        // The magnified picture is a separate file whose extension ends in B. The viewer asks for
        // GLOBE.piB, so the name must be found whatever its letter case.
        m.write_file("GLOBE.PIB", "picture 1 1\nlegend A=31\nchars\nX\ncolors\nA\n");
        m.write_file("GEOtxt.1", "Line one\nThe globe [1] shows it.\n\nLine four\nLine five\n"
                                 "Line six\nLine seven\n");
        // The description is long enough to need two rows of the question pane; the viewer shows
        // the prompts and questions of the items but this test data's answers are not expected on
        // the screen.
        m.write_file("GEOles.1", "Oceans\nThe five oceans of the world and the seven "
                                 "continents of the Earth we live on.\n\n2\n"
                                 "1B\nChoose.\nWhich ocean is largest?\nPacific\nIndian\n\n\n\n\n"
                                 "2B\nType it.\nName an ocean.\nAtlantic\n\n\n\n\n\n");
    }
};

// Ends with the notice still open. The CLOSE that follows it is written out in each expectation,
// since a different sequence comes after it when the study text is missing.
const std::vector<std::string> wait_notice{"OPTION,EFFECT,INVISIBLE", "OPEN,WAITMESS.IMG,9,9",
                                           "OPTION,EFFECT,VISIBLE"};
const std::vector<std::string> description{
    "DISPLAY,LESS_PRMPT,1=The five oceans of the world and the seven",
    "DISPLAY,LESS_PRMPT,2=continents of the Earth we live on."};

// Lesson 2 has no study text. The check must come before the viewer's screen is built: only the
// waiting notice is opened and closed, then the message box takes the one queued reply.
TEST_F(viewer, missing_study_text_says_so_and_opens_nothing) {
    m.screen.reply("AOK");
    study_material("GEO", 2);
    EXPECT_EQ(m.screen.commands(),
              wait_notice + seq({"CLOSE"}) +
                  message_box_commands("FILE NOT FOUND",
                                       {"OOPS! The study material is not",
                                        "available for this lesson."}));
}

// The replies are one queue read strictly in order, so each line below must match what the viewer
// asks at that moment; one reply too many or too few shifts all later ones. A pane switch draws
// the pane being left once more without input, which needs a display-only answer of its own.
TEST_F(viewer, panes_toggle_keep_their_rows_and_the_shown_picture_magnifies) {
    m.write_file("tqhelp.txt", "~studymat.hlp\nStudy help.\n");
    answer_display_only(m.screen, 3);       // question pane drawn once
    m.screen.replies({"0", "0", "3"});      // study pane: 3 rows
    // Each key is followed by the row it was pressed on: DNA on row 1 moves to row 2, whose mark
    // [1] selects the globe, and MAG on row 2 then enlarges it.
    m.screen.replies({"DNA", "1", "MAG", "2"}); // down to "The globe [1]", then MAG
    // XYZ is ignored and makes the magnified picture wait again, hence two SCREEN,INPUT commands
    // below; the second MAG closes it.
    m.screen.replies({"XYZ", "MAG"});        // the magnified picture
    m.screen.replies({"0", "0", "3", "PGD", "3", "TAB", "3"}); // page down to line 4, TAB
    answer_display_only(m.screen, 3);       // study pane dimmed
    m.screen.replies({"0", "0", "3", "HLP", "1"}); // question pane: help
    answer_picker(m.screen, "ESC");          // leaves the help window
    m.screen.replies({"0", "0", "3", "BAT", "1"}); // back to the study pane
    answer_display_only(m.screen, 3);       // question pane dimmed
    answer_picker(m.screen, "ESC", 1, 3);
    study_material("GEO", 1);

    const std::vector<std::string> question_pane_dimmed =
        seq({"OPTION,EFFECT,INVISIBLE", "OPTION,COLOR,D=120", "pick"}) +
        description +
        seq({"OPTION,COLOR,D=S", "SAVE,14,25,24,80,TEMP.TMP", "CLOSE",
                                 "OPEN,STUDY.AID,1,1", "RESTORE,TEMP.TMP", "RESTORE,TEMP1.TMP",
                                 "MERGE,STUDYSCR.AID,3,1", "OPTION,EFFECT,VISIBLE"});
    // The outline stands for a whole list with the single word "pick", so the text of the rows is
    // checked further down on the full record.
    const std::vector<std::string> expected =
        wait_notice +
        seq({"CLOSE", "OPTION,COLOR,L=112", "OPTION,EFFECT,INVISIBLE",
                                 "OPEN,STUDY.AID,1,1", "OPEN,QUESSCR.AID,14,25",
                                 "OPTION,COLOR,D=120"}) +
        description +
        seq({"pick", "OPTION,COLOR,D=S", "SAVE,14,25,24,80,TEMP.TMP",
                                 "CLOSE", "RESTORE,TEMP.TMP", "MERGE,STUDYSCR.AID,3,1",
                                 "OPTION,EFFECT,VISIBLE",
                                 // study pane: the picture of the current row, twice
                                 "pick", "MERGE,GLOBE.PIC,18,2", "pick", "MERGE,GLOBE.PIC,18,2",
                                 "pick",
                                 // magnified
                                 "OPTION,EFFECT,INVISIBLE", "OPEN,MAG_PIC.AID,1,1",
                                 "MERGE,GLOBE.piB,1,1", "MERGE,MAG_PICB.AID,1,2",
                                 "OPTION,EFFECT,VISIBLE", "SCREEN,INPUT", "SCREEN,INPUT",
                                 "OPTION,EFFECT,INVISIBLE", "CLOSE", "OPTION,EFFECT,VISIBLE",
                                 "pick",
                                 // to the question pane
                                 "OPTION,EFFECT,INVISIBLE", "OPTION,COLOR,D=120", "pick",
                                 "OPTION,COLOR,D=S", "SAVE,3,1,16,80,TEMP.TMP",
                                 "SAVE,17,1,24,24,TEMP1.TMP", "CLOSE", "OPEN,STUDY.AID,1,1",
                                 "RESTORE,TEMP.TMP", "RESTORE,TEMP1.TMP",
                                 "MERGE,QUESSCR.AID,14,25"}) +
        description +
        seq({"OPTION,EFFECT,VISIBLE", "pick",
                                 // help
                                 "OPEN,WAITMESS.IMG,9,9", "CLOSE", "OPTION,EFFECT,INVISIBLE",
                                 "OPEN,HELP_SCR.AID,4,8", "MERGE,HELP_SCR.IMG,4,8",
                                 "OPTION,EFFECT,VISIBLE", "pick", "CLOSE", "SCREEN,FIRST",
                                 "pick"}) +
        question_pane_dimmed +
        seq({"pick", "OPTION,EFFECT,INVISIBLE", "CLOSE",
                                 "OPTION,EFFECT,VISIBLE"});
    EXPECT_EQ(outline(m.screen.commands()), expected);
    // Matching commands alone would not show a leftover reply; an empty queue proves that the
    // viewer asked for exactly what was scripted.
    EXPECT_EQ(m.screen.unread(), 0u);

    const auto& c = m.screen.commands();
    EXPECT_TRUE(contains(c, "DISPLAY,vision,3=\xFF"));                 // the empty text line
    EXPECT_TRUE(contains(c, "DISPLAY,vision,1=Study help."));
    EXPECT_TRUE(contains(c, "DISPLAY,vision,1=Choose."));             // question rows
    EXPECT_TRUE(contains(c, "DISPLAY,vision,2=\xFF" "1.  Which ocean is largest?"));
    EXPECT_TRUE(contains(c, "EXIT,ESC=A,FK0=V,RET=V,PGU=A,PGD=A,HOM=A,END=A,UPA=A,DNA=A"
                            ",ESC=A,RIA=N,LEA=N,RET=N,TAB=A,BAT=A"));
    // Each return to the study pane shows it from line 4, where the student left it.
    int from_line_four = 0;
    for (const std::string& command : c) from_line_four += command == "DISPLAY,vision,1=Line four";
    EXPECT_EQ(from_line_four, 3); // after PGD, dimmed, and live again
}

// WIN changes panes just as TAB does in the test above. The ESC that follows must close the screen
// directly, without drawing the study pane again.
TEST_F(viewer, escape_in_the_question_pane_ends_the_viewer_at_once) {
    run().cga_display = true;
    answer_display_only(m.screen);
    answer_picker(m.screen, "WIN");
    answer_display_only(m.screen);
    answer_picker(m.screen, "ESC");
    study_material("GEO", 1);
    const auto c = outline(m.screen.commands());
    const std::vector<std::string> end{"MERGE,QUESSCR.AID,14,25"};
    const std::vector<std::string> tail = end + description +
                                          seq({"OPTION,EFFECT,VISIBLE", "pick",
                                                                   "OPTION,EFFECT,INVISIBLE",
                                                                   "CLOSE", "OPTION,EFFECT,VISIBLE"});
    // Keeps the iterator below from pointing before the beginning of a record that is too short.
    ASSERT_GE(c.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(c.end() - static_cast<long>(tail.size()), c.end()), tail);
    EXPECT_EQ(m.screen.unread(), 0u);
}

// An ignored MAG leaves the list running, so a second answer with ESC is needed to get out. The
// second half calls the magnifier directly with a picture that has no enlarged file.
TEST_F(viewer, magnify_does_nothing_before_a_picture_was_shown_or_when_its_file_is_missing) {
    answer_display_only(m.screen);
    answer_picker(m.screen, "MAG", 1, 1); // row 1 holds no mark
    answer_picker(m.screen, "ESC", 1, 1);
    study_material("GEO", 1);
    EXPECT_FALSE(contains(m.screen.commands(), "OPEN,MAG_PIC.AID,1,1"));
    EXPECT_EQ(m.screen.unread(), 0u);

    // Without this the commands of the viewer's run above would still be in the record and the
    // emptiness check would fail.
    m.screen.clear_record();
    show_magnified_picture("OCEAN.pic");
    EXPECT_TRUE(m.screen.commands().empty());
}

// Only the last letter of the extension is exchanged, so SUN.cic becomes SUN.ciB. ESC is the first
// reply, which gives a single SCREEN,INPUT.
TEST_F(viewer, the_magnified_picture_on_cga_is_the_CIB_file_and_escape_leaves_it) {
    m.write_file("SUN.CIB", "picture 1 1\nlegend A=31\nchars\nX\ncolors\nA\n");
    m.screen.reply("ESC");
    show_magnified_picture("SUN.cic");
    EXPECT_EQ(m.screen.commands(),
              (seq({"OPTION,EFFECT,INVISIBLE", "OPEN,MAG_PIC.AID,1,1",
                                        "MERGE,SUN.ciB,1,1", "MERGE,MAG_PICB.AID,1,2",
                                        "OPTION,EFFECT,VISIBLE", "SCREEN,INPUT",
                                        "OPTION,EFFECT,INVISIBLE", "CLOSE",
                                        "OPTION,EFFECT,VISIBLE"})));
}

// A missing lesson file is tolerated, unlike a missing study text: the description and the first
// question row are sent empty, no message box appears, and the text is shown as usual.
TEST_F(viewer, without_lesson_file_the_question_pane_is_empty) {
    m.write_file("GEOtxt.3", "Only text\n");
    answer_display_only(m.screen, 2);
    answer_picker(m.screen, "ESC", 1, 2);
    study_material("GEO", 3);
    const auto& c = m.screen.commands();
    EXPECT_TRUE(contains(c, "DISPLAY,LESS_PRMPT,1="));
    EXPECT_TRUE(contains(c, "DISPLAY,vision,1="));
    EXPECT_TRUE(contains(c, "DISPLAY,vision,1=Only text"));
}

} // namespace
} // namespace tq::testing
