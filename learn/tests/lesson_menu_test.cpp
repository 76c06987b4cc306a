// Subject and lesson selection and the lesson menu against the fake screen manager.
#include <gtest/gtest.h>

#include "common/run_state.h"
#include "learn/lesson_menu.h"
#include "learn/tests/screen_script.h"
#include "tests/support/test_machine.h"

namespace tq::testing {
namespace {

// Runs lesson_menu against a fake screen and compares the commands it sends. Each test writes its
// course files, queues the replies in the order the menu will ask for them, and only then calls
// lesson_menu. Expected sequences are joined from blocks such as menu_opened, list_screen_opened
// and menu_closed, with "pick" standing for a picker's run in the outline. The lesson_road tests
// add two subjects and start from a lesson already chosen.
const std::vector<std::string> menu_opened{"OPTION,EFFECT,INVISIBLE", "OPEN,MAINSCR.AID,1,1",
                                           "OPTION,EFFECT,VISIBLE"};
const std::vector<std::string> menu_closed{"OPTION,EFFECT,INVISIBLE", "CLOSE",
                                           "OPTION,EFFECT,VISIBLE"};

// The button count is part of the form name: 1 gives "MERGE,BUTT1.AID,20,50", used for the first
// choice of subject and lesson, and 3 gives BUTT3, used when SEL reopens the lesson list.
std::vector<std::string> list_screen_opened(std::string_view title, int buttons) {
    return {"OPTION,EFFECT,INVISIBLE",
            "OPEN,MAINSCR.AID,1,1",
            "MERGE,SCR_TIT.AID,3,42",
            "MERGE," + std::string(title) + ",3,42",
            "MERGE,BUTT" + std::to_string(buttons) + ".AID,20,50",
            "OPTION,EFFECT,VISIBLE"};
}

// A lesson file with a title and no items.
std::string lesson(std::string_view title) { return std::string(title) + "\nAbout it.\n\n0\n"; }

// GoogleTest builds a new fixture object for each test, so files and queued replies in the machine
// do not carry over to the next one.
struct lessons : ::testing::Test {
    test_machine m;
};

TEST_F(lessons, a_missing_subject_list_is_reported) {
    run().cga_display = true;
    m.screen.reply("AOK");
    lesson_menu();
    // Spelled out because the shared blocks do not fit: CGA adds LOGO.IMG to the opening, and this
    // path ends with a bare CLOSE for the box and one for the screen, without the EFFECT lines of
    // menu_closed.
    std::vector<std::string> expected{"OPTION,EFFECT,INVISIBLE", "OPEN,MAINSCR.AID,1,1",
                                      "MERGE,LOGO.IMG,3,1", "OPTION,EFFECT,VISIBLE",
                                      "OPTION,EFFECT,INVISIBLE", "OPEN,MESSAGE.AID,10,20",
                                      "DISPLAY,TITLE=FILE NOT FOUND", "OPTION,EFFECT,VISIBLE",
                                      "DISPLAY,MESSAGE,1=Unable to open tqseries.dat.",
                                      "SCREEN,INPUT", "CLOSE", "CLOSE"};
    EXPECT_EQ(m.screen.commands(), expected);
}

TEST_F(lessons, an_empty_subject_list_is_reported) {
    // The file exists but holds no line, which has its own message, different from that of a
    // missing file.
    m.write_file("tqseries.dat", "");
    m.screen.reply("AOK");
    lesson_menu();
    EXPECT_EQ(m.screen.commands(),
              menu_opened + message_box_commands("FILE NOT FOUND", {"No subjects were found."}) +
                  menu_closed);
}

TEST_F(lessons, a_subject_without_lessons_is_reported_and_one_subject_is_not_asked_for) {
    m.write_file("tqseries.dat", "Art History,ART\n");
    // The only reply is for the message box. No picker reply is queued because a single subject is
    // taken without showing SELSUB.IMG.
    m.screen.reply("AOK");
    lesson_menu();
    EXPECT_EQ(m.screen.commands(),
              menu_opened +
                  seq({"OPEN,WAITMESS.IMG,9,9", "CLOSE"}) + // catalogue rebuild
                  message_box_commands("FILE NOT FOUND",
                                       {"There were no lessons found for Art", "History."}) +
                  menu_closed);
}

TEST_F(lessons, leaving_the_subject_or_lesson_picker_returns_to_the_main_menu) {
    m.write_file("tqseries.dat", "Geography,GEO\nScience,SCI\n");
    // With this index in place the catalogue is not rebuilt, so no WAITMESS.IMG appears between
    // the two pickers below.
    m.write_file("GEOidx.dat", "1,Continents\n");
    answer_picker(m.screen, "ESC");
    lesson_menu();
    EXPECT_EQ(outline(m.screen.commands()),
              menu_opened + list_screen_opened("SELSUB.IMG", 1) +
                  seq({"pick", "CLOSE"}) + menu_closed);
    // Drops the commands of the first run, so that the second run can be compared from its own
    // start.
    m.screen.clear_record();
    answer_picker(m.screen, "RET", 1);
    answer_picker(m.screen, "BAK");
    lesson_menu();
    EXPECT_EQ(outline(m.screen.commands()),
              menu_opened + list_screen_opened("SELSUB.IMG", 1) +
                  seq({"pick", "CLOSE"}) +
                  list_screen_opened("SELLES.IMG", 1) +
                  seq({"pick", "CLOSE"}) + menu_closed);
}

struct lesson_road : lessons {
    // No index is written for Science, so choosing it first shows the WAITMESS.IMG of a catalogue
    // rebuild. The number after the dot ties SCItxt.2 to SCIles.2.
    void SetUp() override {
        // Two subjects; lesson 2 of Science is the only one with study material.
        m.write_file("tqseries.dat", "Geography,GEO\n  Science  ,SCI\n");
        m.write_file("SCIles.1", lesson("Plants"));
        m.write_file("SCIles.2", lesson("Weather, clouds"));
        m.write_file("SCItxt.2", "Clouds are made of water.\n");
    }
    // Picks Science, then the lesson in `row` of the lesson list.
    void choose_science(int row) {
        // Rows count from 1 in file order, so row 2 is Science. Both picks are queued at once; the
        // menu reads them one after the other.
        answer_picker(m.screen, "RET", 2);
        answer_picker(m.screen, "RET", row);
    }
    // The study viewer's replies when it opens and is left at once.
    void answer_viewer() {
        // The order matters: the viewer first draws its display-only part and then runs the picker
        // that takes ESC.
        answer_display_only(m.screen);
        answer_picker(m.screen, "ESC");
    }
    bool viewer_opened() const { return contains(m.screen.commands(), "OPEN,STUDY.AID,1,1"); }
};

TEST_F(lesson_road, the_chosen_subject_is_trimmed_and_its_lessons_are_listed_from_the_catalogue) {
    choose_science(2);
    m.screen.reply("EXT");
    lesson_menu();
    EXPECT_EQ(outline(m.screen.commands()),
              menu_opened + list_screen_opened("SELSUB.IMG", 1) +
                  seq({"pick", "CLOSE", "OPEN,WAITMESS.IMG,9,9", "CLOSE"}) +
                  list_screen_opened("SELLES.IMG", 1) +
                  seq({"pick", "CLOSE", "MERGE,LESS_MEN.AID,3,42",
                                           "SCREEN,INPUT"}) +
                  menu_closed);
    // The picker row keeps the spaces of the subject line.
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,2=  Science  "));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,2= 2 Weather"));
}

TEST_F(lesson_road, study_material_opens_for_the_chosen_lesson_and_help_and_other_replies) {
    m.write_file("tqhelp.txt", "~lessopt.hlp\nLesson menu help.\n");
    choose_science(2);
    m.screen.reply("STM");
    answer_viewer();
    // XYZ is a reply the menu has no action for. It reads the next one, so HLP still opens the
    // help.
    m.screen.reply("XYZ").reply("HLP");
    answer_picker(m.screen, "ESC");
    m.screen.reply("EXT");
    lesson_menu();
    EXPECT_TRUE(viewer_opened());
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=Clouds are made of water."));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=Lesson menu help."));
    // Nothing left in the queue shows that each window took its own reply and none was skipped.
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(lesson_road, SEL_left_with_escape_keeps_the_lesson) {
    choose_science(2);
    m.screen.reply("SEL");
    answer_picker(m.screen, "ESC");
    m.screen.reply("STM");
    answer_viewer();
    m.screen.reply("EXT");
    lesson_menu();
    const auto c = outline(m.screen.commands());
    // Begins and ends with the menu's own input command and has no LESS_MEN.AID merge between
    // them, so the menu form is not built again after the picker closes.
    const std::vector<std::string> reselection =
        seq({"SCREEN,INPUT"}) + list_screen_opened("SELLES.IMG", 3) +
        seq({"pick", "CLOSE", "SCREEN,INPUT"});
    EXPECT_NE(std::search(c.begin(), c.end(), reselection.begin(), reselection.end()), c.end());
    // Lesson 2 is the only one with study text, so the viewer opening proves that it is still the
    // chosen lesson.
    EXPECT_TRUE(viewer_opened());
}

TEST_F(lesson_road, SEL_with_a_pick_changes_the_lesson) {
    choose_science(2);
    m.screen.reply("SEL");
    // Moves from lesson 2, which has study text, to lesson 1, which has none. STM then has to give
    // the message that AOK closes; had the old lesson been kept, the viewer would have opened.
    answer_picker(m.screen, "RET", 1);
    m.screen.replies({"STM", "AOK", "EXT"}); // lesson 1 has no study text
    lesson_menu();
    EXPECT_FALSE(viewer_opened());
    EXPECT_TRUE(contains(m.screen.commands(),
                         "DISPLAY,MESSAGE,1=OOPS! The study material is not"));
}

TEST_F(lesson_road, a_subject_line_without_prefix_has_no_lessons) {
    // Replaces the list from SetUp. The first line has no comma and so no prefix to find lesson
    // files by; the subject can still be picked, but the message follows in place of a lesson
    // list.
    m.write_file("tqseries.dat", "Geography\nScience,SCI\n");
    answer_picker(m.screen, "RET", 1);
    m.screen.reply("AOK");
    lesson_menu();
    EXPECT_TRUE(contains(m.screen.commands(),
                         "DISPLAY,MESSAGE,1=There were no lessons found for"));
    EXPECT_EQ(m.screen.unread(), 0u);
}

} // namespace
} // namespace tq::testing
