// The supervisor's Scores: a student picked from the roster is shown in the score viewer, and
// the supervisor stays the current user.
#include <gtest/gtest.h>

#include "common/run_state.h"
#include "learn/student_scores.h"
#include "learn/tests/command_checks.h"
#include "learn/tests/screen_script.h"
#include "tests/support/test_machine.h"

namespace tq::testing {
namespace {

// Sets up a signed-in supervisor, number 0, and a course with one subject, ALG, and one lesson.
// Student files are left out here because the last test needs a course without them.
struct student_scores : ::testing::Test {
    test_machine m;
    student_scores() {
        run().current_user = "SUPERVISOR";
        run().current_player_number = 0;
        m.write_file("tqseries.dat", "Algebra,ALG\r\n");
        m.write_file("ALGles.1", "Sums\r\n");
    }
    // The number in plridx.dat leads to the file PLR.n. Number 2 has one score line, 90 in lesson
    // 1, while number 3 has only the heading line and so no scores to show.
    void write_students() {
        m.write_file("plridx.dat", "2,Tom Baker\r\n3,Aisha Khan\r\n");
        m.write_file("PLR.2", "Tom Baker, ,2\r\nALG,1,11/5/2019,90,11/5/2019,90,1,500\r\n");
        m.write_file("PLR.3", "Aisha Khan, ,3\r\n");
    }
};

TEST_F(student_scores, the_picked_students_scores_are_shown_and_the_list_comes_back) {
    write_students();
    // The replies form one queue and must stand in the order the screens read them: list, viewer,
    // list, message box, list.
    answer_picker(m.screen, "RET", 1); // Baker, Tom
    answer_display_only(m.screen);      // the one subject, taken
    answer_picker(m.screen, "BAK");     // leaves his scores
    answer_picker(m.screen, "RET", 2); // Khan, Aisha, who has none
    m.screen.reply("AOK");
    answer_picker(m.screen, "ESC");
    view_student_scores();
    const auto& c = m.screen.commands();
    EXPECT_TRUE(sent_in_order(c, {"MERGE,SELSTUD.IMG,3,42", "DISPLAY,vision,1=Baker, Tom",
                                  "DISPLAY,vision,2=Khan, Aisha", "DISPLAY,vision,3=",
                                  "DISPLAY,NAME=Baker, Tom", "DISPLAY,vision,1=1 90 1",
                                  "DISPLAY,MESSAGE,1=No scores were found for Khan, Aisha."}));
    // The scores shown must be the picked student's, and the supervisor must not appear as a row
    // of the list.
    EXPECT_FALSE(contains(c, "DISPLAY,vision,1=SUPERVISOR"));
    EXPECT_EQ(count_starting(c, "OPEN,MAINSCR.AID,1,1"), 5); // the list three times, the viewer twice
    EXPECT_EQ(run().current_user, "SUPERVISOR");
    EXPECT_EQ(run().current_player_number, 0);
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(student_scores, students_of_one_name_show_their_numbers_and_each_his_own_scores) {
    // The index names number 5 before number 2, but the list shows 2 first, so row 2 is number 5.
    // Only PLR.5 has a score, so the row "1 70 1" proves that the right file was read.
    m.write_file("plridx.dat", "5,Tom Baker\r\n2,Tom Baker\r\n");
    m.write_file("PLR.2", "Tom Baker, ,2\r\n");
    m.write_file("PLR.5", "Tom Baker, ,5\r\nALG,1,11/5/2019,70,11/5/2019,70,1,0\r\n");
    answer_picker(m.screen, "RET", 2); // the second Tom Baker, number 5
    answer_display_only(m.screen);
    answer_picker(m.screen, "BAK");
    answer_picker(m.screen, "ESC");
    view_student_scores();
    const auto& c = m.screen.commands();
    EXPECT_TRUE(sent_in_order(c, {"DISPLAY,vision,1=Baker, Tom (2)", "DISPLAY,vision,2=Baker, Tom (5)",
                                  "DISPLAY,NAME=Baker, Tom", "DISPLAY,vision,1=1 70 1"}));
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(student_scores, without_students_the_supervisor_is_told_where_to_add_them) {
    // No plridx.dat was written, so a message box appears in place of the list, and this single
    // reply closes it.
    m.screen.reply("AOK");
    view_student_scores();
    EXPECT_EQ(m.screen.commands(),
              seq({"OPEN,WAITMESS.IMG,9,9", "CLOSE"}) + // the index, looked for among player files
                  message_box_commands("NO STUDENTS", {"There are no students yet. Add them",
                                                       "with System manager."}));
}

} // namespace
} // namespace tq::testing
