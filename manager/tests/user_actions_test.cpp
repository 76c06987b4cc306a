// Adding, renaming and deleting users against the fake screen manager, in a course folder of
// three students; and a rename that meets a failing write at every step.
#include <gtest/gtest.h>

#include <algorithm>

#include "manager/tests/manager_fixture.h"
#include "manager/tests/write_faults.h"
#include "manager/user_actions.h"

namespace tq::testing {
namespace {

// The tests queue the replies, run one action to its end and then look at the files, the commands
// sent and the replies left over. An unread count of 0 means that the action asked exactly as
// often as expected. Picker rows follow the roster and not the player numbers: row 4 is Maria
// Lopez, whose file is PLR.1.
struct users : manager_test {
    // The roster: 1 SUPERVISOR, 2 "Baker, Tom" (2), 3 "Khan, Aisha" (3), 4 "Lopez, Maria" (1).
    void write_students() {
        // The index repeats the number and name that each player file holds in its first line, so
        // the two have to agree here. Several actions remove the index, which is why tests that
        // loop call this again in each round.
        m.write_file("plridx.dat", "1,Maria Lopez\r\n2,Tom Baker\r\n3,Aisha Khan\r\n");
        m.write_file("PLR.1", "Maria Lopez, ,1\r\nGEO,1,11/2/2026,80,11/16/2026,100,3,650\r\n");
        m.write_file("PLR.2", "Tom Baker, ,2\r\n");
        m.write_file("PLR.3", "Aisha Khan, ,3\r\n");
    }
    // The replies of one try in the name box: Enter, then the field's text.
    void type(std::string_view name) { m.screen.replies({"RET", name}); }
};

// The new number is one above the highest numeric ending among the files, whatever the index says:
// plr.12 is missing from the index and in lower case, and still leads to PLR.13. With PLR.1 and
// PLR.2 left the next is 3, so the number of a deleted last user is given out again. PLR.OLD and a
// bare PLR do not count.
TEST_F(users, a_new_user_gets_one_above_every_player_file_in_the_folder) {
    struct {
        const char* label;
        std::vector<std::pair<const char*, const char*>> files;
        const char* expected_file;
    } cases[] = {
        {"no user at all", {}, "PLR.1"},
        {"a player file the index does not list",
         {{"plridx.dat", "1,Ann\r\n2,Bob\r\n3,Cy\r\n"},
          {"PLR.1", "Ann, ,1\r\n"},
          {"PLR.2", "Bob, ,2\r\n"},
          {"PLR.3", "Cy, ,3\r\n"},
          {"plr.12", "Stray Student, ,12\r\nGEO,1,1/1/2026,90,1/1/2026,90,1,0\r\n"}},
         "PLR.13"},
        {"the highest number deleted", {{"PLR.1", "Ann, ,1\r\n"}, {"PLR.2", "Bob, ,2\r\n"}},
         "PLR.3"},
        {"an ending that is no number",
         {{"PLR.2", "Bob, ,2\r\n"}, {"PLR.OLD", "Old, ,0\r\n"}}, "PLR.3"},
        {"a file named PLR with no ending", {{"PLR.2", "Bob, ,2\r\n"}, {"PLR", "notes\r\n"}}, "PLR.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test_machine fresh;
        for (const auto& [name, bytes] : c.files) fresh.write_file(name, bytes);
        fresh.screen.replies({"RET", "Zoe Adams", "AOK"});
        add_user();
        // The characters after "PLR." are the number, which the first line of the file must
        // repeat: PLR.13 holds "Zoe Adams, ,13".
        EXPECT_EQ(fresh.read_file(c.expected_file),
                  "Zoe Adams, ," + std::string(c.expected_file).substr(4) + "\r\n");
        EXPECT_EQ(box_messages(fresh.screen.commands(), "USER ADDED"),
                  seq({"Zoe Adams was added and can log on now."}));
        // The index is left out of this comparison because adding a user removes it; the other
        // files must keep their bytes.
        for (const auto& [name, bytes] : c.files)
            if (std::string_view(name) != "plridx.dat") {
                EXPECT_EQ(fresh.read_file(name), bytes) << name;
            }
        EXPECT_FALSE(fresh.has_file("plridx.dat"));
        EXPECT_EQ(fresh.screen.unread(), 0u);
    }
}

// 99999999999 is above 2147483647, the largest signed 32-bit value. The action must refuse with a
// message and not wrap round or fall back to a lower number that may be in use.
TEST_F(users, a_player_file_of_the_largest_number_leaves_no_number_for_a_new_user) {
    m.write_file("PLR.99999999999", "Made By Hand, ,1\r\n");
    type("Zoe Adams");
    m.screen.reply("AOK");
    add_user();
    EXPECT_EQ(box_messages(m.screen.commands(), "NOT SAVED"),
              seq({"The new user could not be saved: no player number is left above the highest "
                   "one."}));
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(users, a_new_user_that_cannot_be_written_says_so) {
    write_students();
    // The highest file is PLR.3, so the new user would get PLR.4. The fake takes the name in lower
    // case, while the message shows it in capitals.
    wrap_files().failing_replace = {"plr.4"};
    type("Zoe Adams");
    m.screen.reply("AOK");
    add_user();
    EXPECT_FALSE(m.has_file("PLR.4"));
    EXPECT_EQ(box_messages(m.screen.commands(), "NOT SAVED"),
              seq({"The new user could not be saved: the file PLR.4 could not be written."}));
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(users, adding_left_with_escape_changes_nothing) {
    write_students();
    m.screen.reply("ESC");
    add_user();
    EXPECT_FALSE(m.has_file("PLR.4"));
    // The index is still there because it is removed only when a user is really about to be
    // written.
    EXPECT_TRUE(m.has_file("plridx.dat"));
}

TEST_F(users, rename_keeps_every_score_line_whole_and_in_order) {
    write_students();
    // The text before the sevens has 36 characters, so the record has 206. The assertion below
    // keeps it above 200 should someone shorten it.
    const std::string long_record = "GEO,2,11/2/2026,80,11/16/2026,100,3," + std::string(170, '7');
    ASSERT_GT(long_record.size(), 200u);
    m.write_file("PLR.2", "Tom Baker, ,2\r\nMATH,1,11/5/2026,90,11/5/2026,90,1,500\r\n" +
                              long_record + "\r\nSCI,2,1/1/2026,50,1/1/2026,50,1,0");
    answer_picker(m.screen, "RET", 2);
    type("Thomas Baker");
    rename_user();
    // Only the name in the first line changes. The player number, the score lines and the missing
    // line end at the close of the file come through as they were.
    EXPECT_EQ(m.read_file("PLR.2"), "Thomas Baker, ,2\r\nMATH,1,11/5/2026,90,11/5/2026,90,1,500\r\n" +
                                        long_record + "\r\nSCI,2,1/1/2026,50,1/1/2026,50,1,0")
        << "the last line, without a line end, is copied byte for byte too";
    EXPECT_FALSE(m.has_file("plridx.dat"));
    EXPECT_FALSE(m.has_file("TEMP.FIL"));
    const auto c = outline(m.screen.commands());
    // The name box opens on top of the picker and starts with the stored name, "Tom Baker" and not
    // the "Baker, Tom" of the roster. The two CLOSE commands take down the box and then the
    // picker, after which the title is cleared.
    EXPECT_TRUE(sent_in_order(c, {"DISPLAY,SCRTIT=SELECT A USER TO BE EDITED",
                                  "OPEN,SHRT_SCR.AID,17,45", "pick", "OPEN,INPBOX.AID,10,26",
                                  "DISPLAY,INP25=Tom Baker", "DISPLAY,MESS,1=Enter the new",
                                  "DISPLAY,MESS,2=name.", "CLOSE", "CLOSE", "DISPLAY,SCRTIT="}));
}

TEST_F(users, enter_on_the_supervisor_row_does_not_leave_the_picker) {
    write_students();
    // Two picks of SUPERVISOR, then one of Maria Lopez. The picker must run three times, and had
    // it ended at the first pick, replies would be left unread.
    answer_picker(m.screen, "RET", 1);
    answer_picker(m.screen, "RET", 1);
    answer_picker(m.screen, "RET", 4);
    type("Maria Lopez-Diaz");
    rename_user();
    EXPECT_EQ(count_starting(m.screen.commands(), "SCREEN,FIRST,vision"), 3);
    EXPECT_EQ(m.read_file("PLR.1"),
              "Maria Lopez-Diaz, ,1\r\nGEO,1,11/2/2026,80,11/16/2026,100,3,650\r\n");
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(users, rename_and_delete_end_without_change_when_left) {
    // Each case: the replies, what is left of the files; the index goes only once a user
    // was picked.
    struct {
        const char* label;
        void (*action)();
        std::vector<std::string> replies;
        bool index_kept;
    } cases[] = {
        {"rename: picker left", rename_user, {"0", "0", "10", "ESC", "1"}, true},
        {"rename: name box left", rename_user, {"0", "0", "10", "RET", "2", "ESC"}, false},
        {"delete: picker left", delete_user, {"0", "0", "10", "BAK", "1"}, true},
        {"delete: answered no", delete_user, {"0", "0", "10", "RET", "3", "NO8"}, false},
        {"delete: answered with Esc", delete_user, {"0", "0", "10", "RET", "3", "ESC"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m.screen.clear_record();
        // Puts back the index that some of the cases remove; otherwise the check of index_kept
        // would depend on the case before.
        write_students();
        for (const auto& r : c.replies) m.screen.reply(r);
        c.action();
        EXPECT_EQ(m.read_file("PLR.2"), "Tom Baker, ,2\r\n");
        EXPECT_EQ(m.read_file("PLR.3"), "Aisha Khan, ,3\r\n");
        EXPECT_EQ(m.has_file("plridx.dat"), c.index_kept);
        // The title is cleared on each of these ways out, whether the picker, the name box or the
        // question was left.
        EXPECT_EQ(m.screen.commands().back(), "DISPLAY,SCRTIT=");
        EXPECT_EQ(m.screen.unread(), 0u);
    }
}

TEST_F(users, delete_asks_with_the_stored_name_and_takes_the_saved_puzzle_too) {
    write_students();
    // Saved puzzles for two players, so the test can tell that only the one with the deleted
    // number goes.
    m.write_file("mys.3", "Capitals,PARIS,P----\r\n");
    m.write_file("mys.2", "Rivers,NILE,N---\r\n");
    answer_picker(m.screen, "RET", 3);
    m.screen.reply("YES");
    delete_user();
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,TITLE=CONFIRM DELETION"));
    EXPECT_EQ(box_messages(m.screen.commands(), "CONFIRM DELETION"),
              seq({"Are you sure you want to delete Aisha Khan?"}));
    EXPECT_FALSE(m.has_file("PLR.3"));
    EXPECT_FALSE(m.has_file("mys.3")) << "the next user given number 3 would inherit it";
    EXPECT_TRUE(m.has_file("mys.2"));
    EXPECT_TRUE(m.has_file("PLR.2"));
    EXPECT_FALSE(m.has_file("plridx.dat"));
}

// A program ended between the two steps leaves no index that misses a new student, names
// one by his old name, or names one whose file is gone.
TEST_F(users, the_index_goes_before_the_player_file_changes_under_the_folder_lock) {
    const struct {
        const char* label;
        void (*action)();
        std::vector<std::string> replies;
        const char* change;
    } cases[] = {
        {"add", add_user, {"RET", "Zoe Adams", "AOK"}, "replace plr.4"},
        {"rename", rename_user, {"0", "0", "10", "RET", "2", "RET", "Thomas Baker"}, "replace plr.2"},
        {"delete", delete_user, {"0", "0", "10", "RET", "3", "YES"}, "remove plr.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // This also undoes the effect of the first case on the roster. PLR.4 of Zoe Adams stays in
        // the folder, but the rewritten index does not list her, so row 2 is still Tom Baker and
        // row 3 Aisha Khan.
        write_students();
        auto& faults = testing::wrap_files();
        for (const auto& r : c.replies) m.screen.reply(r);
        c.action();
        const auto& e = faults.events;
        const auto change = std::find(e.begin(), e.end(), c.change);
        ASSERT_NE(change, e.end());
        // The search stops at the change itself and returns that position when nothing is found,
        // so a removal that comes only afterwards counts as missing.
        const auto index = std::find(e.begin(), change, "remove plridx.dat");
        EXPECT_NE(index, change) << "the index is removed before the player file changes";
        // Each lock adds one and each unlock takes one off, so a depth above 0 on reaching the
        // change means that a lock is still held there.
        int depth = 0;
        for (auto at = e.begin(); at != change; ++at) depth += *at == "lock" ? 1 : *at == "unlock" ? -1 : 0;
        EXPECT_GT(depth, 0) << "under the lock";
        EXPECT_TRUE(faults.only_under_lock("remove plridx.dat"));
        EXPECT_EQ(m.screen.unread(), 0u);
    }
}

TEST_F(users, a_picked_user_whose_file_is_gone_changes_nothing) {
    // The index still lists Tom Baker, whose player file was deleted by hand.
    for (void (*action)() : {rename_user, delete_user}) {
        // The index is written along with the files and only PLR.2 is taken away again, so the
        // picker still offers Tom Baker in row 2.
        write_students();
        std::filesystem::remove(m.folder() / "PLR.2");
        answer_picker(m.screen, "RET", 2);
        action();
        EXPECT_FALSE(m.has_file("PLR.2"));
        EXPECT_EQ(m.read_file("PLR.3"), "Aisha Khan, ,3\r\n");
        // The record is not cleared between the rounds, so these two checks cover both actions:
        // neither the name box nor the question may open for a user without a file.
        EXPECT_FALSE(contains(m.screen.commands(), "OPEN,INPBOX.AID,10,26"));
        EXPECT_FALSE(contains(m.screen.commands(), "DISPLAY,TITLE=CONFIRM DELETION"));
        EXPECT_EQ(m.screen.unread(), 0u);
    }
}

TEST_F(users, the_student_pickers_tell_students_of_one_name_apart) {
    // Both rows would read "Lee, Kim", so the player number is added in brackets. Row 1 is
    // SUPERVISOR, which makes row 3 the student with number 9.
    m.write_file("plridx.dat", "4,Kim Lee\r\n9,Kim Lee\r\n");
    m.write_file("PLR.4", "Kim Lee, ,4\r\n");
    m.write_file("PLR.9", "Kim Lee, ,9\r\n");
    answer_picker(m.screen, "RET", 3);
    m.screen.reply("YES");
    delete_user();
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,2=Lee, Kim (4)"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,3=Lee, Kim (9)"));
    EXPECT_TRUE(m.has_file("PLR.4"));
    EXPECT_FALSE(m.has_file("PLR.9")) << "the student picked is the one deleted";
}

// SUPERVISOR is the first entry, so student 100 is entry 101. In a class of 100 that is the last
// entry, reached with END. With 101 students it is the last but one and is reached by typing,
// hence row 4 and not 5.
TEST_F(users, past_a_class_of_100_the_student_pickers_type_ahead) {
    for (int students : {100, 101}) {
        SCOPED_TRACE(std::to_string(students) + " students");
        test_machine school;
        std::string index;
        for (int n = 1; n <= students; ++n) {
            // Numbers from 1001 up all have four digits, so sorting by name gives the same order
            // as the player numbers.
            index += std::to_string(n) + ",Student " + std::to_string(1000 + n) + "\r\n";
            school.write_file("PLR." + std::to_string(n),
                              "Student " + std::to_string(1000 + n) + ", ," + std::to_string(n) + "\r\n");
        }
        school.write_file("plridx.dat", index);
        // The 100th student, "1100, Student": typed, or the last row of a class's list
        school.screen.replies({"0", "0", "5"});
        if (students > 100)
            answer_typing(school.screen, "1100");
        else
            school.screen.reply("END");
        school.screen.replies({"RET", students > 100 ? "4" : "5"}); // the rows of entry 101
        school.screen.replies({"RET", "Student One Hundred"});
        rename_user();
        EXPECT_TRUE(contains(school.screen.commands(), short_list_exit(students > 100)));
        EXPECT_EQ(school.read_file("PLR.100"), "Student One Hundred, ,100\r\n");
    }
}

TEST_F(users, changes_are_made_under_the_course_folder_lock) {
    write_students();
    faulty_files& f = wrap_files();
    type("Zoe Adams");
    m.screen.reply("AOK"); // USER ADDED
    add_user(); // the roster: SUPERVISOR, Adams, Baker, Khan, Lopez
    // Adding Zoe Adams removed the index, so the roster is built anew with her in it and the
    // others move down a row: Baker is now row 3 and Khan row 4. The rename leaves this order
    // alone.
    answer_picker(m.screen, "RET", 3);
    type("Thomas Baker");
    rename_user();
    answer_picker(m.screen, "RET", 4);
    m.screen.reply("YES");
    delete_user();
    // Every change of a player file lies inside a lock, and so does the read of the file a
    // rename rewrites (the name the name box starts with is read before it, outside).
    for (const char* name : {"plr.4", "plr.2", "plr.3"}) EXPECT_TRUE(written_under_lock(f, name)) << name;
    int depth = 0;
    bool rename_read_locked = false;
    for (const std::string& e : f.events) {
        depth += e == "lock" ? 1 : e == "unlock" ? -1 : 0;
        // The file may be read more than once, so one read inside a lock is enough. A rename that
        // used only the text read outside could write back old scores over a change made in
        // between.
        if (e == "read plr.2" && depth > 0) rename_read_locked = true;
    }
    EXPECT_TRUE(rename_read_locked);
    EXPECT_TRUE(m.has_file("PLR.4"));
    EXPECT_EQ(m.read_file("PLR.2"), "Thomas Baker, ,2\r\n");
    EXPECT_FALSE(m.has_file("PLR.3"));
}

TEST_F(users, a_lock_that_cannot_be_had_changes_nothing_and_says_so) {
    write_students();
    // The lock is refused for both actions. Each still asks for the name first and fails only when
    // it comes to save, so each needs an AOK for its message.
    wrap_files().lock_problem = "another program holds it";
    type("Zoe Adams");
    m.screen.reply("AOK");
    add_user();
    answer_picker(m.screen, "RET", 2);
    type("Thomas Baker");
    m.screen.reply("AOK");
    rename_user();
    EXPECT_FALSE(m.has_file("PLR.4"));
    EXPECT_EQ(m.read_file("PLR.2"), "Tom Baker, ,2\r\n");
    EXPECT_EQ(count_starting(m.screen.commands(), "DISPLAY,TITLE=NOT SAVED"), 2);
    EXPECT_EQ(m.screen.unread(), 0u);
}

// Round n makes the n-th write fail, where opening a file for writing and each put count as writes
// and a failing put leaves half its bytes behind. The loop goes on until a rename finishes without
// meeting the fault, so each write on the way has failed once.
TEST_F(users, a_rename_meeting_a_failed_write_leaves_the_old_file_or_the_new_one_whole) {
    const std::string old_file = "Tom Baker, ,2\r\nMATH,1,11/5/2026,90,11/5/2026,90,1,500\r\n"
                                 "MATH,2,11/12/2026,50,12/3/2026,80,2,400\r\n";
    const std::string new_file = "Thomas Baker, ,2\r\nMATH,1,11/5/2026,90,11/5/2026,90,1,500\r\n"
                                 "MATH,2,11/12/2026,50,12/3/2026,80,2,400\r\n";
    bool reached_the_end = false;
    for (int fail_at = 1; !reached_the_end && fail_at < 50; ++fail_at) {
        SCOPED_TRACE(fail_at);
        m.screen.clear_record();
        write_students();
        m.write_file("PLR.2", old_file);
        write_faults& faults = wrap_with_write_faults(fail_at);
        answer_picker(m.screen, "RET", 2);
        type("Thomas Baker");
        m.screen.reply("AOK"); // the answer to a message, if one comes
        rename_user();
        // Must be read before the wrapper is taken out below, since the reference is no longer
        // valid after that.
        reached_the_end = !faults.failed();
        const std::string left = m.read_file("PLR.2");
        EXPECT_TRUE(left == old_file || left == new_file) << left;
        // A rename that was not written says so.
        EXPECT_EQ(box_messages(m.screen.commands(), "NOT SAVED").size(), left == old_file ? 1u : 0u);
        // The AOK is queued in each round but used only when a message appears. After a rename
        // that was written it is left over as four characters, the three letters and the carriage
        // return.
        EXPECT_EQ(m.screen.unread(), left == old_file ? 0u : std::string_view("AOK\r").size());
        // Taken out in each round, so that the next wrapper goes round the real service and not
        // round an old one.
        unwrap_write_faults();
        // An AOK left in the queue would be read by the picker of the next round in place of its
        // own replies.
        if (m.screen.unread() > 0) m.screen.read_up_to('\r');
    }
    // The loop also ends at 50; this makes sure that it ended because a rename ran through without
    // a fault.
    EXPECT_TRUE(reached_the_end);
}

} // namespace
} // namespace tq::testing
