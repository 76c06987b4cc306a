// The lesson picker and the lesson actions on the current subject, with a stand-in editor
// that records how it was called.
#include <gtest/gtest.h>

#include "manager/lesson_actions.h"
#include "manager/lesson_picker.h"
#include "manager/tests/manager_fixture.h"

namespace tq::testing {
namespace {

// Runs the lesson picker and the add, edit and delete actions in a test folder whose current
// subject is Algebra with the prefix ALG. A test writes lesson files, queues the screen's replies,
// calls the action, then compares the files left, the commands sent and the calls noted in
// editor_calls. That list is shared by the tests, so the lessons constructor empties it, and a
// loop over cases has to empty it again.
std::vector<std::string> editor_calls;

// Joins the four arguments with "|" so that one string comparison checks them together. It writes
// no file, so whatever happens to the catalogue in these tests is the work of the action or the
// picker.
void recording_editor(const std::string& file, const std::string& subject,
                      const std::string& prefix, int number) {
    editor_calls.push_back(file + "|" + subject + "|" + prefix + "|" + std::to_string(number));
}

struct lessons : manager_test {
    lessons() {
        editor_calls.clear();
        choose_current_subject("Algebra", "ALG");
    }
    // The title repeats the file name, so a row can be traced to its file. The catalogue's title
    // stops at the comma: "ALGles.5 title,x" gives the row "5,ALGles.5 title".
    void write_lessons(std::initializer_list<const char*> names) {
        for (const char* name : names) m.write_file(name, std::string(name) + " title,x\r\n");
    }
};

TEST_F(lessons, a_new_lesson_is_numbered_one_above_the_highest_lesson_file) {
    // The new number is the highest one plus 1, whatever the case of the names; gaps are not
    // filled, so 1, 2 and 7 give 8.
    struct {
        std::initializer_list<const char*> files;
        const char* expected;
    } cases[] = {
        {{}, "ALGLES.1|Algebra|ALG|1"},
        {{"ALGles.1"}, "ALGLES.2|Algebra|ALG|2"},
        {{"ALGles.1", "ALGLES.2", "algles.7"}, "ALGLES.8|Algebra|ALG|8"},
        {{"ALGles.120"}, "ALGLES.121|Algebra|ALG|121"},
        {{"ALGles.old", "ALGles"}, "ALGLES.1|Algebra|ALG|1"},
        // other subjects' files, and files that are not lesson files, do not count
        {{"ALGBles.9", "ALGtxt.5", "ALGles1.4", "Bles.6"}, "ALGLES.1|Algebra|ALG|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        test_machine fresh;
        editor_calls.clear();
        for (const char* name : c.files) fresh.write_file(name, "x\r\n");
        fresh.write_file("ALGidx.dat", "1,Old\r\n");
        add_lesson(recording_editor);
        EXPECT_EQ(editor_calls, seq({c.expected}));
        EXPECT_TRUE(fresh.has_file("ALGidx.dat")) << "the editor saved nothing: it still holds";
    }
}

// 2147483647 is the largest 32-bit signed int, so adding 1 would overflow. The action shows a box
// instead, which "AOK" closes, and does not call the editor.
TEST_F(lessons, a_lesson_file_of_the_largest_number_leaves_no_number_for_a_new_lesson) {
    m.write_file("ALGles.2147483647", "Made by hand\r\n");
    m.screen.reply("AOK");
    add_lesson(recording_editor);
    EXPECT_TRUE(editor_calls.empty());
    EXPECT_EQ(box_messages(m.screen.commands(), "NO LESSON NUMBER"),
              seq({"No lesson number is left above the highest one."}));
}

// ALGBles.1 starts with the letters ALG but belongs to the prefix ALGB, so it must not count. The
// caller's file name stays as it was when 0 is returned.
TEST_F(lessons, without_lesson_files_the_picker_says_so_with_the_prefix) {
    m.write_file("ALGBles.1", "Other subject\r\n");
    m.screen.reply("AOK");
    std::string file = "unchanged";
    EXPECT_EQ(select_lesson("ALG", file, "SELECT A LESSON"), 0);
    EXPECT_EQ(file, "unchanged");
    EXPECT_EQ(m.screen.commands(),
              wait_notice + message_box_commands("FILE NOT FOUND",
                                                 {"There were no lessons found for ALG."}));
}

TEST_F(lessons, edit_runs_the_editor_on_the_picked_lesson_and_keeps_the_catalogue) {
    write_lessons({"ALGles.2", "ALGles.5"});
    // Rows follow the lesson numbers, so row 2 is lesson 5.
    answer_picker(m.screen, "RET", 2);
    edit_existing_lesson(recording_editor);
    EXPECT_EQ(editor_calls, seq({"ALGLES.5|Algebra|ALG|5"}));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,SCRTIT=SELECT LESSON TO BE EDITED"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,2= 5 ALGles.5 title"));
    EXPECT_EQ(m.read_file("ALGidx.dat"), "2,ALGles.2 title\r\n5,ALGles.5 title\r\n")
        << "rebuilt by the picker, and kept: only a save that changes a title drops it";

    m.write_file("ALGidx.dat", "2,Old\r\n5,Old\r\n");
    answer_picker(m.screen, "ESC");
    edit_existing_lesson(recording_editor);
    // Still 1, the call of the first pick: Escape adds none.
    EXPECT_EQ(editor_calls.size(), 1u);
    EXPECT_TRUE(m.has_file("ALGidx.dat")) << "kept when no lesson was picked";
}

// Surrounds lesson 3 with near misses: another lesson of the subject, the prefixes ALGB and BIO,
// and ALGles.30, whose name begins with ALGles.3. The rows are lessons 1, 3 and 30, so row 2 is
// the one to delete.
struct lesson_deletion : lessons {
    void SetUp() override {
        write_lessons({"ALGles.1", "ALGles.3", "ALGtxt.3", "ALGpic.3", "ALGtxt.1", "ALGBles.3",
                       "ALGBtxt.3", "ALGBpic.3", "BIOles.3", "ALGles.30"});
        m.write_file("ALGles.3", "Fractions, part one\r\nA lesson.\r\n");
    }
    void delete_row(int row, std::string_view answer) {
        pick_and_answer(row, answer);
        delete_lesson();
    }
};

TEST_F(lesson_deletion, removes_only_that_lessons_three_files) {
    delete_row(2, "YES");
    // The question takes the whole first line of the lesson file, so here the comma does not cut
    // the title.
    EXPECT_EQ(box_messages(m.screen.commands(), "CONFIRM DELETION"),
              seq({"Are you sure you want to delete lesson #3, Fractions, part one?"}));
    for (const char* gone : {"ALGles.3", "ALGtxt.3", "ALGpic.3"}) EXPECT_FALSE(m.has_file(gone)) << gone;
    for (const char* kept : {"ALGles.1", "ALGtxt.1", "ALGles.30", "ALGBles.3", "ALGBtxt.3",
                             "ALGBpic.3", "BIOles.3"})
        EXPECT_TRUE(m.has_file(kept)) << kept;
    EXPECT_FALSE(m.has_file("ALGidx.dat"));

    // The picker lists the lessons again without it.
    m.screen.clear_record();
    // The record was emptied first, so the rows checked below can come from this listing alone.
    answer_picker(m.screen, "ESC");
    std::string file;
    select_lesson("ALG", file, "SELECT A LESSON");
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1= 1 ALGles.1 title"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,2=30 ALGles.30 title"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,3="));
}

TEST_F(lesson_deletion, answered_no_or_left_deletes_nothing) {
    m.write_file("ALGidx.dat", "1,One\r\n3,Fractions\r\n30,Thirty\r\n");
    delete_row(2, "NO8");
    answer_picker(m.screen, "ESC");
    delete_lesson();
    for (const char* kept : {"ALGles.3", "ALGtxt.3", "ALGpic.3", "ALGidx.dat"})
        EXPECT_TRUE(m.has_file(kept)) << kept;
    // Both runs read exactly the replies queued for them.
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(lesson_deletion, an_unreadable_lesson_file_is_asked_about_with_an_empty_title) {
    // The catalogue still names lesson 4, whose files are gone but its study text.
    m.write_file("ALGidx.dat", "4,Gone\r\n");
    m.write_file("ALGtxt.4", "text\r\n");
    // An existing catalogue is used as it stands: its one row is lesson 4, although the folder
    // holds other lesson files.
    delete_row(1, "YES");
    EXPECT_EQ(box_messages(m.screen.commands(), "CONFIRM DELETION"),
              seq({"Are you sure you want to delete lesson #4, ?"}));
    EXPECT_FALSE(m.has_file("ALGtxt.4"));
}

TEST_F(lesson_deletion, happens_under_the_course_folder_lock) {
    // The wrapper has to be in place before the deletion, or it would see none of the file
    // operations.
    faulty_files& f = wrap_files();
    delete_row(2, "YES");
    for (const char* name : {"algles.3", "algtxt.3", "algpic.3"})
        EXPECT_TRUE(written_under_lock(f, name)) << name;
}

} // namespace
} // namespace tq::testing
