// The roster: reading the player index, rebuilding it from the player files, every student
// of a school held, the sort, the names shown for students of one name, and the highest
// player number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "data/roster.h"
#include "data/player_file.h"
#include "data/tests/data_fixtures.h"
#include "platform/folder_index.h"
#include "platform/machine.h"

namespace tq {
namespace {

using testing::dos_lines;

// Exercises the roster: a list of names and a list of player numbers kept in step, where position
// 0 is blank, position 1 is the supervisor with number 0 and students start at 2. The loading
// tests lay out files on a test machine, call load_roster and compare its result, the roster and
// often the index file plridx.dat afterwards. The count returned includes the supervisor, so two
// students give 3. An existing index is used without looking at the player files, while a missing
// one is rebuilt from them. The two sort tests fill a roster by hand instead.
TEST(roster, index_gives_sorted_names_last_name_first_with_their_numbers) {
    testing::test_machine m;
    m.write_file("plridx.dat", dos_lines({"7,John Smith", "3,ann brown"}));
    roster list;
    EXPECT_EQ(load_roster(list), 3);
    EXPECT_EQ(list.names, (item_list{"", "SUPERVISOR", "brown, ann", "Smith, John"}));
    EXPECT_EQ(list.player_number(1), 0);
    EXPECT_EQ(list.player_number(2), 3);
    EXPECT_EQ(list.player_number(3), 7);
    // The index ends with player 3, so the answer 7 has to be the largest number and not simply
    // the last one.
    EXPECT_EQ(highest_player_number(), 7);
    EXPECT_TRUE(m.screen.commands().empty()) << "the course files send no command";
}

TEST(roster, missing_index_is_rebuilt_from_the_player_files) {
    testing::test_machine m;
    m.write_file("plr.7", "John Smith, ,7\r\nALG,1,1/1/2026,70,1/1/2026,70,1,0\r\n");
    m.write_file("PLR.3", "ann brown, ,3\r\n");
    m.write_file("PLR.5", "");             // empty first line: left out
    m.write_file("PLR.TXT", "Not, ,a player\r\n"); // no player number
    m.write_file("plr", "No, ,extension\r\n");     // matches "plr.*" but names no player
    roster list;
    EXPECT_EQ(load_roster(list), 3);
    EXPECT_EQ(m.read_file("plridx.dat"), dos_lines({"3,ann brown", "7,John Smith"}))
        << "one line per player file in directory order, names as in the header lines";
    EXPECT_EQ(list.names, (item_list{"", "SUPERVISOR", "brown, ann", "Smith, John"}));
    EXPECT_EQ(highest_player_number(), 7);
}

TEST(roster, a_rebuild_takes_each_player_once_from_his_own_file) {
    struct case_of_files {
        std::vector<std::pair<const char*, const char*>> files; // name, header line
        std::vector<std::string> index;
    };
    // The extension must be the plain number: "plr.03" loses to "plr.3" and yields no player even
    // when it stands alone. Of two names differing only in case, the capitals win. The last case
    // expects 12 before 2, so the index is not put in order of the numbers.
    const case_of_files cases[] = {
        {{{"plr.3", "Small Letters"}, {"PLR.3", "Capitals"}}, {"3,Capitals"}},
        {{{"plr.03", "Padded"}, {"plr.3", "Plain"}}, {"3,Plain"}},
        {{{"Plr.03", "Padded"}}, {}},
        {{{"pLR.12", "Mixed Case"}, {"plr.2", "Two"}}, {"12,Mixed Case", "2,Two"}},
    };
    for (const auto& c : cases) {
        testing::test_machine m;
        // Each header ends in 0, so the numbers expected in the index can come only from the file
        // names.
        for (const auto& [name, header] : c.files) m.write_file(name, std::string(header) + ", ,0\r\n");
        roster list;
        load_roster(list);
        std::string index;
        for (const std::string& line : c.index) index += line + "\r\n";
        EXPECT_EQ(m.read_file("plridx.dat"), index) << c.files[0].first;
    }
}

TEST(roster, a_login_with_the_index_reads_no_folder) {
    testing::test_machine m;
    m.write_file("plridx.dat", dos_lines({"7,John Smith", "3,ann brown"}));
    m.write_file("PLR.7", "John Smith, ,7\r\n");
    int scans = 0;
    shared_folder_index(files().directory()).at_next_scan([&](const std::vector<folder_entry>&) {
        ++scans;
        return false;
    });
    roster list;
    // Ann Brown has no player file and still counts here, because the index alone is read. After
    // the index is deleted she drops out and the count falls to 2.
    EXPECT_EQ(load_roster(list), 3);
    EXPECT_FALSE(files().exists("tq.cfg"));
    EXPECT_EQ(scans, 0);
    delete_player_index();
    EXPECT_EQ(load_roster(list), 2) << "a deleted index is rebuilt from the player files";
    EXPECT_EQ(scans, 1);
}

TEST(roster, rebuild_writes_the_index_whole) {
    testing::test_machine m;
    m.write_file("PLR.1", "A B, ,1\r\n");
    m.write_file("PLR.2", "C D, ,2\r\n");
    auto& faults = testing::wrap_files();
    roster list;
    load_roster(list);
    EXPECT_EQ(faults.replaced, std::vector<std::string>{"plridx.dat"});
    // The index arrives in a single replace, so no half-written list ever stands under its name.
    EXPECT_TRUE(faults.opened_for_writing.empty());
}

TEST(roster, a_rebuild_lists_reads_and_writes_under_the_folder_lock) {
    testing::test_machine m;
    m.write_file("PLR.1", "A B, ,1\r\n");
    auto& faults = testing::wrap_files();
    roster list;
    load_roster(list);
    // Listing, reading and replacing must share the lock: a player added between the listing and
    // the replace would otherwise be missing from the new index.
    for (const char* name : {"plr.*", "plr.1", "replace plridx.dat"})
        EXPECT_TRUE(faults.only_under_lock(name)) << name;
}

TEST(roster, without_the_lock_the_roster_is_built_but_no_index_written) {
    testing::test_machine m;
    m.write_file("PLR.1", "A B, ,1\r\n");
    testing::wrap_files().lock_problem = "locked";
    roster list;
    EXPECT_EQ(load_roster(list), 2);
    EXPECT_EQ(list.names.back(), "B, A");
    // As no index is left behind, a later load_roster finds none and tries the rebuild again.
    EXPECT_FALSE(m.has_file("plridx.dat"));
}

TEST(roster, without_player_files_no_index_is_created) {
    testing::test_machine m;
    roster list;
    EXPECT_EQ(load_roster(list), 1);
    EXPECT_EQ(list.names, (item_list{"", "SUPERVISOR"}));
    EXPECT_EQ(highest_player_number(), 0);
    EXPECT_FALSE(m.has_file("plridx.dat"));
}

TEST(roster, an_existing_empty_index_is_not_rebuilt) {
    testing::test_machine m;
    m.write_file("plridx.dat", "");
    m.write_file("PLR.4", "Kim Lee, ,4\r\n");
    roster list;
    // The presence of the index decides, not its content: Kim Lee has a player file but stays off
    // the roster, leaving only the supervisor.
    EXPECT_EQ(load_roster(list), 1);
    EXPECT_EQ(m.read_file("plridx.dat"), "");
    EXPECT_TRUE(m.screen.commands().empty());
}

// "NNNN" zero-padded, so that the roster's order is the numbers' order.
std::string four_digits(int n) {
    // Four digits are a minimum width. 10000 would take five and sort before "9999", so the order
    // holds only up to 9999; the tests here stop at 2001.
    char text[16];
    std::snprintf(text, sizeof text, "%04d", n);
    return text;
}

// An index of n students numbered 1..n, "Student NNNN", after a line without a comma that
// does not count.
std::string index_of(int students) {
    std::string index = "bad line without comma\r\n";
    for (int n = 1; n <= students; ++n)
        index += std::to_string(n) + ",Student " + four_digits(n) + "\r\n";
    return index;
}

TEST(roster, holds_every_student_of_the_index) {
    // The sizes are pairs of neighbours, at 100 and at 2000, so a roster that stopped at either
    // number would fail on the next one.
    for (int students : {100, 101, 2000, 2001}) {
        SCOPED_TRACE(std::to_string(students) + " students");
        testing::test_machine m;
        m.write_file("plridx.dat", index_of(students));
        roster list;
        EXPECT_EQ(load_roster(list), students + 1);
        EXPECT_EQ(list.students(), students);
        EXPECT_EQ(highest_player_number(), students) << "the last line is loaded";
        EXPECT_EQ(list.names[2], "0001, Student");
        EXPECT_EQ(list.names.back(), four_digits(students) + ", Student");
        // count() includes the supervisor and is therefore also the position of the last student:
        // 101 for 100 students.
        EXPECT_EQ(list.player_number(list.count()), students);
    }
}

TEST(roster, holds_one_student_for_each_player_number_at_most) {
    testing::test_machine m;
    std::string index;
    // One line more than the limit, all for player 1. The result is the limit plus the supervisor,
    // so the last line is dropped, and repeated numbers in an index are not merged.
    for (int n = 1; n <= roster_student_limit + 1; ++n) index += "1,Kim Lee\r\n";
    m.write_file("plridx.dat", index);
    roster list;
    EXPECT_EQ(load_roster(list), roster_student_limit + 1);
}

TEST(roster, a_rebuild_of_many_player_files_lists_them_all) {
    testing::test_machine m;
    for (int n = 1; n <= 150; ++n)
        m.write_file("PLR." + std::to_string(n), "Pupil " + std::to_string(1000 + n) + ", ," +
                                                     std::to_string(n) + "\r\n");
    roster list;
    EXPECT_EQ(load_roster(list), 151);
    EXPECT_EQ(list.names[151], "1150, Pupil");
    EXPECT_EQ(highest_player_number(), 150);
    const std::string index = m.read_file("plridx.dat");
    EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), 150);
}

TEST(roster, sort_folds_small_letters_and_puts_a_prefix_first) {
    roster list;
    // "_" lies after "Z" but before "a" in ASCII, so "_under" comes last only if letters are
    // folded to capitals. The numbers must move along with their names.
    list.names = {"", "SUPERVISOR", "smith, john", "Smith, Jo", "_under", "Adams", "smith, Kim"};
    list.numbers = {0, 0, 1, 2, 3, 4, 5};
    sort_roster(list);
    EXPECT_EQ(list.names,
              (item_list{"", "SUPERVISOR", "Adams", "Smith, Jo", "smith, john", "smith, Kim", "_under"}));
    EXPECT_EQ(list.numbers, (std::vector<int>{0, 0, 4, 2, 1, 5, 3}));
}

TEST(roster, students_of_one_name_sort_by_their_numbers) {
    roster list;
    list.names = {"", "SUPERVISOR", "Smith, John", "Adams, Kim", "SMITH, JOHN", "smith, john"};
    // The three Smiths are equal once case is folded, so 5, 12, 31 decides their order. The
    // supervisor keeps position 1 although Adams and Smith would sort before that name.
    list.numbers = {0, 0, 31, 4, 12, 5};
    sort_roster(list);
    EXPECT_EQ(list.names,
              (item_list{"", "SUPERVISOR", "Adams, Kim", "smith, john", "SMITH, JOHN", "Smith, John"}));
    EXPECT_EQ(list.numbers, (std::vector<int>{0, 0, 4, 5, 12, 31}));
}

TEST(roster, students_of_one_name_are_shown_with_their_numbers) {
    testing::test_machine m;
    m.write_file("plridx.dat",
                 dos_lines({"31,John Smith", "7,Ann Brown", "12,john smith", "3,Supervisor",
                            "40,Maximilian Alexander Quint", "41,Maximilian Alexander Quint",
                            "9,Jo Smith"}));
    roster list;
    load_roster(list);
    // "Quint, Maximilian Alexander" has 27 characters and " (40)" adds 5, so the name is cut to 25
    // to end at 30. Student 3, called Supervisor, gets no number either: the supervisor's entry
    // does not count as a shared name.
    EXPECT_EQ(shown_names(list),
              (item_list{"", "SUPERVISOR", "Brown, Ann", "Quint, Maximilian Alexand (40)",
                         "Quint, Maximilian Alexand (41)", "Smith, Jo", "smith, john (12)",
                         "Smith, John (31)", "Supervisor"}))
        << "cut to 30 characters with the number; the supervisor's entry is never marked";
    EXPECT_EQ(list.names[6], "smith, john") << "the names themselves stay as they are";
}

TEST(roster, without_shared_names_the_shown_names_are_the_names) {
    testing::test_machine m;
    m.write_file("plridx.dat", index_of(150));
    roster list;
    load_roster(list);
    EXPECT_EQ(shown_names(list), list.names);
}

} // namespace
} // namespace tq
