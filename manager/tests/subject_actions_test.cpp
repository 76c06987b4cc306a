// The subject picker, deleting a subject and adding one, against the fake screen manager.
#include <gtest/gtest.h>

#include "manager/subject_actions.h"
#include "manager/subject_picker.h"
#include "manager/tests/manager_fixture.h"

namespace tq::testing {
namespace {

using subjects = manager_test;

// The prefix comes from the last line that holds the picked name, not from the picked line itself:
// in the second list row 1 is Algebra,ALG, yet ALX from the third line is returned. A blank line
// still takes up a row, so row 1 of the fifth list is empty and gives 0. A name with spaces around
// it gives 0 too.
TEST_F(subjects, the_picker_returns_the_name_and_the_prefix_of_the_picked_row) {
    struct {
        const char* list;
        int row;
        int chosen;
        const char *name, *prefix;
    } cases[] = {
        {"Algebra,ALG\r\nBiology,BIO\r\n", 2, 1, "Biology", "BIO"},
        {"Algebra,ALG\r\nBiology,BIO\r\nAlgebra,ALX\r\n", 1, 1, "Algebra", "ALX"}, // the later line
        {"Biology,BIO,more,fields\r\n", 1, 1, "Biology", "BIO"},
        // Rows that give no prefix choose nothing: the old subject stays whole.
        {"Notes\r\nAlgebra,ALG\r\n", 1, 0, "Old", "OLD"},
        {"\r\nAlgebra,ALG\r\n", 1, 0, "Old", "OLD"},
        {" Algebra ,ALG\r\n", 1, 0, "Old", "OLD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // The outline check below compares the whole record, so the commands of the case before
        // must be gone.
        m.screen.clear_record();
        m.write_file("tqseries.dat", c.list);
        // Set afresh for each case: a pick that returns 0 must leave both strings as they were,
        // and a pick that returns 1 must replace both.
        std::string name = "Old", prefix = "OLD";
        answer_picker(m.screen, "RET", c.row);
        EXPECT_EQ(select_subject(name, prefix), c.chosen);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(prefix, c.prefix);
        EXPECT_EQ(outline(m.screen.commands()), subject_picker());
    }
}

TEST_F(subjects, the_picker_left_or_without_a_list_chooses_nothing) {
    std::string name = "Old", prefix = "OLD";
    EXPECT_EQ(select_subject(name, prefix), 0);
    EXPECT_EQ(m.screen.commands(), wait_notice) << "no subject list: only the wait notice";
    m.write_file("tqseries.dat", "Algebra,ALG\r\n");
    answer_picker(m.screen, "ESC", 1);
    EXPECT_EQ(select_subject(name, prefix), 0);
    EXPECT_EQ(name + prefix, "OldOLD");
    // Shows that the list was on the screen this time, so the second 0 comes from Esc and not from
    // a list that was not found.
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=Algebra"));
}

TEST_F(subjects, the_picker_holds_every_subject_and_types_ahead_past_99) {
    // The two counts lie on either side of the switch: with 99 subjects the last page is reached
    // with END, with 100 by typing the start of a name.
    for (int count : {99, 100}) {
        SCOPED_TRACE(std::to_string(count) + " subjects");
        test_machine many;
        std::string list;
        // Counting from 101 keeps the numbers at three digits. With 100 subjects the names run
        // from Subject 101 to Subject 200, so the typed "subject2" fits the last one alone; it
        // also shows that case is ignored.
        for (int n = 1; n <= count; ++n)
            list += "Subject " + std::to_string(100 + n) + ",S" + std::to_string(n) + "\r\n";
        many.write_file("tqseries.dat", list);
        many.screen.replies({"0", "0", "5"});
        if (count > 99)
            answer_typing(many.screen, "subject2");
        else
            many.screen.reply("END");
        many.screen.replies({"RET", "5"}); // the last row of the last page
        std::string name, prefix;
        EXPECT_EQ(select_subject(name, prefix), 1);
        EXPECT_EQ(name, "Subject " + std::to_string(100 + count)) << "the last row";
        EXPECT_EQ(prefix, "S" + std::to_string(count));
        EXPECT_TRUE(contains(many.screen.commands(), short_list_exit(count > 99)));
        EXPECT_EQ(outline(many.screen.commands()), subject_picker());
    }
}

// A list and a folder full of near misses for the prefix ALG: a second prefix that begins with it
// (ALGB), names in mixed case, and files that start with ALG but do not belong to the set that is
// deleted. The long line has 15 + 190 = 205 characters and takes two rows in the picker, so the
// rows are 1 Algebra, 2 blank, 3 Biology, 4 and 5 Chemistry, 6 Algebra Two.
struct subject_deletion : manager_test {
    const std::string long_line = "Chemistry,CHEM," + std::string(190, 'n');
    void SetUp() override {
        m.write_file("tqseries.dat",
                     "Algebra,ALG\r\n\r\nBiology,BIO\r\n" + long_line + "\r\nAlgebra Two,ALGB\r\n");
        for (const char* f : {"ALGles.1", "ALGLES.3", "algtxt.1", "ALGpic.1", "ALGpic", "ALGmys.dat",
                              "ALGBles.1", "ALGBtxt.1", "BIOles.1", "ALGles1.bak"})
            m.write_file(f, "x\r\n");
        // A student's scores for ALG, whose file must outlast the subject.
        m.write_file("PLR.1", "Ann, ,1\r\nALG,1,1/1/2026,90,1/1/2026,90,1,0\r\n");
    }
    // The replies have to be queued before the call, because delete_subject runs through picker
    // and question without coming back to the test.
    void delete_row(int row, std::string_view answer) {
        pick_and_answer(row, answer);
        delete_subject();
    }
};

TEST_F(subject_deletion, removes_the_subjects_line_and_files_and_nothing_else) {
    delete_row(1, "YES");
    EXPECT_EQ(box_messages(m.screen.commands(), "CONFIRM DELETION"),
              seq({"Are you sure you want to delete Algebra?"}));
    // Only the picked line goes; the blank line after it stays and now opens the list.
    EXPECT_EQ(m.read_file("tqseries.dat"),
              "\r\nBiology,BIO\r\n" + long_line + "\r\nAlgebra Two,ALGB\r\n");
    for (const char* gone : {"ALGles.1", "ALGLES.3", "algtxt.1", "ALGpic.1", "ALGpic"})
        EXPECT_FALSE(m.has_file(gone)) << gone;
    for (const char* kept : {"ALGmys.dat", "ALGBles.1", "ALGBtxt.1", "BIOles.1", "ALGles1.bak", "PLR.1"})
        EXPECT_TRUE(m.has_file(kept)) << kept;
    // The deleted subject is still the current one afterwards: the pick sets it and the deletion
    // does not clear it.
    EXPECT_EQ(manager().subject_name, "Algebra");
}

TEST_F(subject_deletion, answered_no_changes_nothing_but_the_current_subject) {
    // A current subject other than the picked one, so that the change made by the pick can be seen
    // even though the deletion is refused.
    choose_current_subject("Biology", "BIO");
    const std::string list = m.read_file("tqseries.dat");
    delete_row(6, "NO8"); // the long line shows as two rows
    EXPECT_EQ(m.read_file("tqseries.dat"), list);
    EXPECT_TRUE(m.has_file("ALGBles.1"));
    EXPECT_EQ(manager().subject_name, "Algebra Two");
    EXPECT_EQ(manager().subject_prefix, "ALGB");
}

// Read as a pattern, A* would also take in A?les.1 and the ALG and ALGB files. Only the file that
// really has the asterisk in its name may go, and only the line of Stars may leave the list.
TEST_F(subject_deletion, a_prefix_with_wild_card_characters_is_taken_literally) {
    m.write_file("tqseries.dat", "Stars,A*\r\nAlgebra,ALG\r\nAnts,A?\r\n");
    m.write_file("A*les.1", "Stars\r\n");
    m.write_file("A?les.1", "Ants\r\n");
    delete_row(1, "YES");
    EXPECT_FALSE(m.has_file("A*les.1"));
    for (const char* kept : {"A?les.1", "ALGles.1", "ALGLES.3", "ALGBles.1", "ALGpic.1", "algtxt.1"})
        EXPECT_TRUE(m.has_file(kept)) << kept;
    EXPECT_EQ(m.read_file("tqseries.dat"), "Algebra,ALG\r\nAnts,A?\r\n");
}

// The list is rewritten before the subject's files are deleted, so a failure there stops the
// action while the files are still whole. In the other order a subject could stay listed with its
// files gone.
TEST_F(subject_deletion, a_list_that_cannot_be_rewritten_keeps_every_file_and_says_so) {
    faulty_files& f = wrap_files();
    f.failing_replace = {"tqseries.dat"};
    answer_picker(m.screen, "RET", 1);
    // YES confirms the deletion, AOK closes the NOT SAVED message.
    m.screen.replies({"YES", "AOK"});
    delete_subject();
    EXPECT_TRUE(m.has_file("ALGles.1"));
    EXPECT_TRUE(m.has_file("algtxt.1"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,TITLE=NOT SAVED"));
    EXPECT_TRUE(written_under_lock(f, "tqseries.dat"));
    EXPECT_EQ(m.screen.unread(), 0u);
}

struct subject_addition : manager_test {
    // The last line has no line end on purpose: a new line simply appended would run into
    // Science,SCI.
    void SetUp() override { m.write_file("tqseries.dat", "World Geography,GEO\r\n\r\nScience,SCI"); }
    // One try in the text box: Enter, then the field's text.
    void type(std::string_view text) { m.screen.replies({"RET", text}); }
    std::vector<std::string> refusals() const {
        return box_messages(m.screen.commands(), "SUBJECT NOT ADDED");
    }
};

// A single call of add_subject takes all the tries. A refusal leads back to the box it came from,
// so once Chemistry is accepted the six bad prefixes do not bring the name box back. The limits
// are met from just outside: the long name has 26 characters and CHEMIST1 has 8. Clashes are found
// whatever the case, as science and geo show.
TEST_F(subject_addition, refuses_names_and_prefixes_that_would_clash_and_adds_the_rest) {
    struct {
        const char* typed;
        const char* refusal; // the first line of the message
    } names[] = {
        {"", "Type the subject's name."},
        {"Maths, Advanced", "A subject's name cannot hold a comma."},
        {"science", "There is a subject of that name already."},
        {"A very long subject name x", "A subject's name has at most 25 characters."},
    },
      prefixes[] = {
          {"", "A prefix is 1 to 7 letters or digits."},
          {"CHEMIST1", "A prefix is 1 to 7 letters or digits."},
          {"CH-1", "A prefix is 1 to 7 letters or digits."},
          {"CH*", "A prefix is 1 to 7 letters or digits."},
          {"Temp1", "A prefix cannot begin with TEMP."},
          {"geo", "Another subject has that prefix."},
      };
    for (const auto& n : names) {
        type(n.typed);
        m.screen.reply("AOK");
    }
    type("Chemistry");
    for (const auto& p : prefixes) {
        type(p.typed);
        m.screen.reply("AOK");
    }
    type("CHEM7");
    m.screen.reply("AOK"); // SUBJECT ADDED
    add_subject();
    std::vector<std::string> expected;
    for (const auto& n : names) expected.push_back(n.refusal);
    for (const auto& p : prefixes) expected.push_back(p.refusal);
    EXPECT_EQ(refusals(), expected);
    // The missing line end after Science,SCI is supplied before the new line, and the blank line
    // in the middle is kept.
    EXPECT_EQ(m.read_file("tqseries.dat"),
              "World Geography,GEO\r\n\r\nScience,SCI\r\nChemistry,CHEM7\r\n");
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,TITLE=SUBJECT ADDED"));
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(subject_addition, each_box_is_titled_by_what_it_asks_and_shows_its_whole_prompt) {
    type("Chemistry");
    type("CHEM");
    m.screen.reply("AOK");
    add_subject();
    // Per box: its title and its prompt lines joined with spaces.
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const std::string& c : m.screen.commands()) {
        if (c == "OPEN,INPBOX.AID,10,26") boxes.emplace_back();
        // Commands sent before the first input box belong to none.
        if (boxes.empty()) continue;
        auto& [title, prompt] = boxes.back();
        // The first title after a box opens is the one that counts; without the check for an empty
        // title, SUBJECT ADDED would overwrite that of the prefix box. The 14 characters cut off
        // are the length of DISPLAY,TITLE=.
        if (c.starts_with("DISPLAY,TITLE=") && title.empty()) title = c.substr(14);
        if (c.starts_with("DISPLAY,MESS,"))
            prompt += (prompt.empty() ? "" : " ") + c.substr(c.find('=') + 1);
    }
    EXPECT_EQ(boxes, (std::vector<std::pair<std::string, std::string>>{
                         {"NEW SUBJECT", "Name of the new subject:"},
                         {"FILE PREFIX FOR Chemistry", "Its prefix (1-7 letters or digits):"}}));
}

TEST_F(subject_addition, escape_adds_nothing_and_a_missing_list_is_created) {
    // Esc is tried in both boxes, first at the name and then at the prefix after a good name. The
    // second shows that a name alone writes nothing.
    for (std::vector<std::string_view> replies :
         {std::vector<std::string_view>{"ESC"}, {"RET", "Chemistry", "ESC"}}) {
        for (auto r : replies) m.screen.reply(r);
        add_subject();
    }
    EXPECT_EQ(m.read_file("tqseries.dat"), "World Geography,GEO\r\n\r\nScience,SCI");
    std::filesystem::remove(m.folder() / "tqseries.dat");
    faulty_files& f = wrap_files();
    type("Chemistry");
    type("CHEM");
    m.screen.reply("AOK");
    add_subject();
    // In a new list the line comes first, with no line end put before it.
    EXPECT_EQ(m.read_file("tqseries.dat"), "Chemistry,CHEM\r\n");
    EXPECT_TRUE(written_under_lock(f, "tqseries.dat"));
    EXPECT_EQ(m.screen.unread(), 0u);
}

} // namespace
} // namespace tq::testing
