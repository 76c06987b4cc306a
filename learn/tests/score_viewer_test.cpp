// The score viewer and the grade report against the fake screen manager and printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/run_state.h"
#include "learn/score_viewer.h"
#include "learn/tests/command_checks.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using testing::count_starting;
using testing::sent_in_order;

// Each test queues its replies before the call under test, because the viewer reads them while it
// runs. The fixture supplies a student, two subjects and three lesson files for MTH only, so
// History is a subject without lessons unless a test adds some.
class score_viewer_test : public ::testing::Test {
protected:
    testing::test_machine m;

    void SetUp() override {
        run().current_user = "Ann Brown";
        // The player number selects the file PLR.5 that player_file writes; the two must stay in
        // step.
        run().current_player_number = 5;
        m.write_file("tqseries.dat", "Mathematics,MTH\nHistory,HIS\n");
        lessons("MTH", 3);
    }
    // Too many queued replies fail the test here, so a test has to script exactly the input the
    // viewer reads. Only m is checked, not a machine a test builds for itself.
    void TearDown() override { EXPECT_EQ(m.screen.unread(), 0u) << "replies left unread"; }

    // The number of files is what the viewer reports as TOT_LESS and divides by for the
    // percentage.
    void lessons(std::string_view prefix, int count) {
        for (int n = 1; n <= count; ++n)
            m.write_file(std::string(prefix) + "les." + std::to_string(n), "A lesson\n");
    }
    // The first line is the player's own entry; subject records start on the second. Their fields
    // are subject prefix, lesson, first date and score, best date and score, tries and bonus.
    void player_file(std::string_view records) {
        m.write_file("PLR.5", "Ann Brown, ,5\n" + std::string(records));
    }
    // One run of the list picker (no markers, no track, ten rows) ended by the key on row 1.
    void pick(std::string_view key) { m.screen.replies({"0", "0", "10", key, "1"}); }
    // The five replies must keep this order: two marker and track queries, the row count, the key
    // and then the cursor row.
    void pick_row(std::string_view key, int row) {
        m.screen.replies({"0", "0", "10", key, std::to_string(row)});
    }
    // Picks subject row 1 and leaves the scores at once.
    void view_first_subject() {
        // The first run answers the subject list and the second the score list; BAK there ends
        // view_scores as a whole, without a return to the subjects.
        pick_row("RET", 1);
        pick("BAK");
        view_scores();
    }
    const std::vector<std::string>& sent() const { return m.screen.commands(); }
    int count(std::string_view start) const { return count_starting(sent(), start); }
};

// The average uses the best score and drops the fraction: 70, 80 and 100 give 250 / 3 = 83, where
// the first scores would give 80. Records of other subjects are left out, and two of three lessons
// show as 66 percent. The percentage is not capped, so four records over three files give 133. A
// record without a bonus field counts with a bonus of 0, and no records at all give zeros instead
// of a division by zero.
TEST_F(score_viewer_test, totals_of_the_subject) {
    struct row {
        std::string records;
        int lesson_files;
        std::vector<std::string> fields;
    };
    const std::vector<row> table = {
        {"MTH,1,1/2/2026,70,1/2/2026,70,1,0\nMTH,2,1/3/2026,80,1/3/2026,80,2,0\n"
         "MTH,3,1/4/2026,90,1/5/2026,100,3,400\n",
         3,
         {"DISPLAY,AVE_SCORE=83", "DISPLAY,BONUS$=400", "DISPLAY,LES_COMP=3",
          "DISPLAY,TOT_LESS=3", "DISPLAY,PER_COMP=100", "DISPLAY,PUZ_SOL=1"}},
        {"MTH,1,1/2/2026,70,1/2/2026,70,1,350\nHIS,1,1/2/2026,10,1/2/2026,10,1,0\n"
         "MTH,2,1/3/2026,80,1/3/2026,80,2,450\n",
         3,
         {"DISPLAY,AVE_SCORE=75", "DISPLAY,BONUS$=800", "DISPLAY,LES_COMP=2",
          "DISPLAY,PER_COMP=66", "DISPLAY,PUZ_SOL=2"}},
        {"MTH,1,a,70,b,70,1,0\nMTH,2,a,80,b,80,1,0\nMTH,3,a,90,b,90,1,0\nMTH,4,a,60,b,60,1\n",
         3,
         {"DISPLAY,AVE_SCORE=75", "DISPLAY,LES_COMP=4", "DISPLAY,PER_COMP=133",
          "DISPLAY,PUZ_SOL=0", "DISPLAY,BONUS$=0"}},
        {"", 3, {"DISPLAY,AVE_SCORE=0", "DISPLAY,LES_COMP=0", "DISPLAY,PER_COMP=0"}},
    };
    for (const row& r : table) {
        // Each table row needs its own folder and command record, so the files and replies are set
        // up again here; the fixture's helpers write to m and cannot be used.
        testing::test_machine fresh;
        run().current_user = "Ann Brown";
        run().current_player_number = 5;
        fresh.write_file("tqseries.dat", "Mathematics,MTH\nHistory,HIS\n");
        for (int n = 1; n <= r.lesson_files; ++n)
            fresh.write_file("MTHles." + std::to_string(n), "A lesson\n");
        fresh.write_file("PLR.5", "Ann Brown, ,5\n" + r.records);
        // The same replies as picking subject row 1 with RET and then leaving the scores with BAK.
        fresh.screen.replies({"0", "0", "10", "RET", "1", "0", "0", "10", "BAK", "1"});
        view_scores();
        for (const auto& f : r.fields)
            EXPECT_EQ(count_starting(fresh.screen.commands(), f), 1) << r.records << f;
    }
}

// Score rows show lesson, best score and tries in file order, so lesson 2 comes before lesson 1.
// The lower-case "mth" record and the short line are skipped, which keeps LES_COMP at 2, and the
// first row after the records is blanked. The subject area is saved before the window closes and
// restored in the newly opened one.
TEST_F(score_viewer_test, shows_the_screen_and_the_records_in_order) {
    player_file("MTH,2,1/3/2026,80,1/3/2026,80,2,0\nmth,9,x,10,x,10,1,0\nshort,line\n"
                "MTH,1,1/2/2026,70,1/2/2026,70,1,400\n");
    view_first_subject();
    EXPECT_TRUE(sent_in_order(
        sent(), {"OPEN,WAITMESS.IMG,9,9", "CLOSE", "OPTION,EFFECT,INVISIBLE",
                 "OPEN,MAINSCR.AID,1,1", "MERGE,SCR_TIT.AID,3,42", "MERGE,SELSUB.IMG,3,42",
                 "MERGE,BUTT1.AID,20,50", "OPTION,EFFECT,VISIBLE", "DISPLAY,vision,1=Mathematics",
                 "DISPLAY,vision,2=History", "SCREEN,INPUT/RC", "OPTION,EFFECT,INVISIBLE",
                 "SAVE,3,42,19,80,TEMP.TMP", "CLOSE", "OPEN,MAINSCR.AID,1,1", "RESTORE,TEMP.TMP",
                 "MERGE,MERCOV.AID,4,42", "MERGE,BUTT1.AID,20,50", "OPTION,EFFECT,VISIBLE",
                 "MERGE,SEESCOR.AID,3,1", "DISPLAY,NAME=Ann Brown", "DISPLAY,SUBJECT=Mathematics",
                 "DISPLAY,AVE_SCORE=75", "DISPLAY,BONUS$=400", "DISPLAY,LES_COMP=2",
                 "DISPLAY,TOT_LESS=3", "DISPLAY,PER_COMP=66", "DISPLAY,PUZ_SOL=1",
                 "DISPLAY,vision,1=2 80 2", "DISPLAY,vision,2=1 70 1", "DISPLAY,vision,3=",
                 "SCREEN,INPUT/RC", "OPTION,EFFECT,INVISIBLE", "CLOSE", "OPTION,EFFECT,VISIBLE"}));
    EXPECT_EQ(sent().back(), "OPTION,EFFECT,VISIBLE");
    // Equal numbers of OPEN and CLOSE mean that no window is left behind for the caller.
    EXPECT_EQ(count("OPEN,"), count("CLOSE")) << "the window stack as it was found";
}

TEST_F(score_viewer_test, the_cga_display_merges_no_subject_picture) {
    run().cga_display = true;
    player_file("");
    view_first_subject();
    EXPECT_EQ(count("MERGE,SELSUB.IMG"), 0);
}

// The blank line keeps its place in the list, so History stays on row 3 and a row number still
// matches the line in the file.
TEST_F(score_viewer_test, a_blank_subject_line_is_an_empty_row) {
    m.write_file("tqseries.dat", "Mathematics,MTH\n\nHistory,HIS\n");
    player_file("");
    view_first_subject();
    EXPECT_TRUE(sent_in_order(sent(), {"DISPLAY,vision,1=Mathematics", "DISPLAY,vision,2=",
                                       "DISPLAY,vision,3=History"}));
}

// The blanks around " History " are trimmed before the name goes into the message. The refusal
// comes before the score form is merged, and the AOK reply closes the message box.
TEST_F(score_viewer_test, a_subject_without_lessons_is_refused) {
    m.write_file("tqseries.dat", "Mathematics,MTH\n History ,HIS\n");
    player_file("");
    pick_row("RET", 2);
    m.screen.reply("AOK");
    view_scores();
    EXPECT_TRUE(sent_in_order(sent(), {"DISPLAY,TITLE=FILE NOT FOUND",
                                       "DISPLAY,MESSAGE,1=There were no lessons found for",
                                       "DISPLAY,MESSAGE,2=History."}));
    EXPECT_EQ(count("MERGE,SEESCOR.AID"), 0);
    EXPECT_EQ(count("OPEN,"), count("CLOSE"));
}

TEST_F(score_viewer_test, one_subject_is_shown_and_taken) {
    m.write_file("tqseries.dat", "Mathematics,MTH\n");
    player_file("MTH,1,1/2/2026,70,1/2/2026,70,1,0\n");
    // A single subject needs no choice, so its list reads just the three layout replies and no key
    // or row; the subject is then taken at once.
    m.screen.replies({"0", "0", "10"}); // shown only
    pick("BAK");
    view_scores();
    EXPECT_EQ(count("SCREEN,INPUT/RC"), 1) << "only the score list takes input";
    EXPECT_TRUE(sent_in_order(sent(), {"DISPLAY,vision,1=Mathematics", "SAVE,3,42,19,80,TEMP.TMP",
                                       "DISPLAY,SUBJECT=Mathematics"}));
}

// Both keys leave the list, while TAB only makes it run again, hence two inputs. No player file is
// written because the scores are not reached, as the absence of a SAVE command shows.
TEST_F(score_viewer_test, leaving_the_subject_list) {
    for (std::string_view key : {"BAK", "ESC"}) {
        testing::test_machine fresh;
        fresh.write_file("tqseries.dat", "Mathematics,MTH\nHistory,HIS\n");
        fresh.screen.replies({"0", "0", "10", "TAB", "1"}); // other keys pick again
        fresh.screen.replies({"0", "0", "10", key, "1"});
        view_scores();
        EXPECT_EQ(count_starting(fresh.screen.commands(), "SAVE"), 0) << key;
        EXPECT_EQ(count_starting(fresh.screen.commands(), "SCREEN,INPUT/RC"), 2) << key;
        EXPECT_EQ(fresh.screen.commands().back(), "CLOSE") << key;
        // The check in TearDown looks at m, so this machine needs its own.
        EXPECT_EQ(fresh.screen.unread(), 0u);
    }
}

// A help text is found by its "~" heading line, a different one for each list. The help window is
// itself a picker run with its own five replies, and after it closes the list that asked for help
// runs again and needs another set.
TEST_F(score_viewer_test, help_in_the_subject_list_and_in_the_scores) {
    m.write_file("tqhelp.txt", "~selsubj.hlp\nPick a subject.\n~seescorh.hlp\nYour scores.\n");
    player_file("MTH,1,1/2/2026,70,1/2/2026,70,1,0\n");
    pick("HLP");
    m.screen.replies({"0", "0", "10", "ESC", "1"}); // the help window
    pick_row("RET", 1);
    pick("HLP");
    m.screen.replies({"0", "0", "10", "ESC", "1"});
    pick("BAK");
    view_scores();
    EXPECT_TRUE(sent_in_order(sent(), {"DISPLAY,vision,1=Pick a subject.", "SAVE,3,42,19,80,TEMP.TMP",
                                       "DISPLAY,vision,1=Your scores."}));
}

// Four inputs are one for the subject list and three for the scores, where ESC and RET only run
// the list again. In the subject list ESC does leave.
TEST_F(score_viewer_test, escape_does_not_leave_the_scores) {
    player_file("MTH,1,1/2/2026,70,1/2/2026,70,1,0\n");
    pick_row("RET", 1);
    pick("ESC");
    pick("RET");
    pick("BAK");
    view_scores();
    EXPECT_EQ(count("SCREEN,INPUT/RC"), 4);
}

// With no rows there is nothing to pick, so no input is read and no reply is queued. The prefix
// covers both SCREEN,INPUT and SCREEN,INPUT/RC.
TEST_F(score_viewer_test, an_empty_subject_list_offers_nothing) {
    m.write_file("tqseries.dat", "");
    view_scores();
    EXPECT_EQ(count("SCREEN,INPUT"), 0);
    EXPECT_EQ(count("OPEN,"), count("CLOSE"));
    EXPECT_EQ(sent().back(), "CLOSE");
}

// Unlike an empty file, a missing one ends the viewer before any list window opens: the wait
// notice and its CLOSE are the whole record.
TEST_F(score_viewer_test, a_missing_subject_list_closes_the_wait_notice) {
    std::filesystem::remove(m.folder() / "tqseries.dat");
    view_scores();
    EXPECT_EQ(sent(), (std::vector<std::string>{"OPEN,WAITMESS.IMG,9,9", "CLOSE"}));
}

// The report of a fixture player file, byte for byte.
TEST_F(score_viewer_test, prints_the_grade_report) {
    m.clock.date = {2026, 3, 7};
    // The best scores 70, 100 and 60 average 230 / 3 = 76. The bonus of -1 is added to the total,
    // 0 + 400 - 1 = 399, but does not count as a solved puzzle. The HIS record is left out, and
    // lesson 12 counts as completed although only files 1 to 3 exist.
    player_file("MTH,1,1/2/2026,70,1/2/2026,70,1,0\nHIS,1,1/2/2026,90,1/2/2026,90,1,50\n"
                "MTH,12,1/3/2026,80,2/3/2026,100,2,400\nMTH,3,1/4/2026,60,1/4/2026,60,1,-1\n");
    print_grade_report("Mathematics", "MTH");
    ASSERT_EQ(m.printer.jobs.size(), 1u);
    // Lines end in line feed and then carriage return, and the form feed ends the page. Lessons
    // are listed in file order, and the date has no leading zeros.
    const std::string expected = "\n\r\n\n\n\n"
                                 "                              TQ GRADE REPORT\n\r"
                                 "                                3-7-2026\n\r\n"
                                 "           Name:  Ann Brown\n\r"
                                 "        Subject:  Mathematics\n\r\n"
                                 "        Lesson / Highscore\n\r\n\r"
                                 "            1  /   70\n\r"
                                 "           12  /  100\n\r"
                                 "            3  /   60\n\r"
                                 "\n\r"
                                 "         Completed Lessons:    3\n\r"
                                 "        Total # in Subject:    3\n\r"
                                 "         Percent Completed:  100%\n\r"
                                 "             Average Score:   76\n\r\n\n"
                                 "            Puzzles Solved:  1\n\r"
                                 "             Total Bonus $:  399\n\r"
                                 "\f";
    EXPECT_EQ(m.printer.jobs[0], expected);
}

TEST_F(score_viewer_test, the_report_of_a_subject_without_records) {
    player_file("");
    print_grade_report("Mathematics", "MTH");
    ASSERT_EQ(m.printer.jobs.size(), 1u);
    const std::string& page = m.printer.jobs[0];
    // The blank line after the lesson list follows the heading directly, so an empty list prints
    // no row of its own.
    EXPECT_NE(page.find("        Lesson / Highscore\n\r\n\r\n\r"
                        "         Completed Lessons:    0\n\r"),
              std::string::npos);
    EXPECT_NE(page.find("Percent Completed:    0%\n\r"), std::string::npos);
}

// The printer is tested before anything is written: no job, no partly built page and no message on
// the screen.
TEST_F(score_viewer_test, the_report_is_skipped_when_the_printer_is_not_ready) {
    m.printer.is_ready = false;
    player_file("MTH,1,1/2/2026,70,1/2/2026,70,1,0\n");
    print_grade_report("Mathematics", "MTH");
    EXPECT_TRUE(m.printer.jobs.empty());
    EXPECT_TRUE(m.printer.current.empty());
    EXPECT_TRUE(sent().empty());
}

TEST_F(score_viewer_test, print_in_the_scores_prints_one_report) {
    player_file("MTH,1,1/2/2026,70,1/2/2026,70,1,0\n");
    pick_row("RET", 1);
    // PRT prints and stays in the scores, so a further BAK is needed to leave.
    pick("PRT");
    pick("BAK");
    view_scores();
    ASSERT_EQ(m.printer.jobs.size(), 1u);
    EXPECT_NE(m.printer.jobs[0].find("Subject:  Mathematics\n\r"), std::string::npos);
}

} // namespace
} // namespace tq
