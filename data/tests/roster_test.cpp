// The roster: reading the player index, rebuilding it from the player files, the limit of
// 100 students, the sort, and the highest player number.
#include <gtest/gtest.h>

#include "common/roster_hook.h"
#include "data/roster.h"
#include "data/tests/data_fixtures.h"

namespace tq {
namespace {

using testing::dos_lines;
// Sets up player files or an index in a test machine's folder, loads the roster, then checks what
// comes back, what the folder holds and what the screen recorded. Slot 0 of the names is blank and
// the supervisor is entry 1, so students start at 2, and the count from load_roster includes the
// supervisor but not the blank. The two commands here are what the screen records when the index
// is missing.
const std::vector<std::string> wait_notice = {"OPEN,WAITMESS.IMG,9,9", "CLOSE"};

TEST(roster, index_gives_sorted_names_last_name_first_with_their_numbers) {
    testing::test_machine m;
    m.write_file("plridx.dat", dos_lines({"7,John Smith", "3,ann brown"}));
    roster list;
    EXPECT_EQ(load_roster(list), 3);
    // The index has Smith first. The sort moves the numbers along with the names, so entry 2 is
    // brown with number 3.
    EXPECT_EQ(list.names, (item_list{"", "SUPERVISOR", "brown, ann", "Smith, John"}));
    EXPECT_EQ(list.player_number(1), 0);
    EXPECT_EQ(list.player_number(2), 3);
    EXPECT_EQ(list.player_number(3), 7);
    EXPECT_EQ(highest_player_number(), 7);
    EXPECT_TRUE(m.screen.commands().empty()) << "no wait notice when the index exists";
}

TEST(roster, missing_index_is_rebuilt_from_the_player_files) {
    testing::test_machine m;
    // The file names differ in case, and both must be found. 7 is written first, yet 3 leads the
    // rebuilt index.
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
    EXPECT_EQ(m.screen.commands(), wait_notice);
    EXPECT_EQ(highest_player_number(), 7);

    // Drops the notice of the first load, so that anything recorded afterwards comes from the
    // second.
    m.screen.clear_record();
    load_roster(list);
    EXPECT_TRUE(m.screen.commands().empty()) << "the rebuilt index is read the next time";
}

TEST(roster, rebuild_writes_the_index_whole) {
    testing::test_machine m;
    m.write_file("PLR.1", "A B, ,1\r\n");
    m.write_file("PLR.2", "C D, ,2\r\n");
    auto& faults = testing::wrap_files();
    roster list;
    load_roster(list);
    // The index arrives by a replace and is not opened for writing, so a reader does not meet a
    // half-written one.
    EXPECT_EQ(faults.replaced, std::vector<std::string>{"plridx.dat"});
    EXPECT_TRUE(faults.opened_for_writing.empty());
}

TEST(roster, a_rebuild_lists_reads_and_writes_under_the_folder_lock) {
    testing::test_machine m;
    m.write_file("PLR.1", "A B, ,1\r\n");
    auto& faults = testing::wrap_files();
    roster list;
    load_roster(list);
    // Listing, reading and replacing share the lock. Outside it, a player file could change
    // between the listing and the writing of the index.
    for (const char* name : {"plr.*", "plr.1", "replace plridx.dat"})
        EXPECT_TRUE(faults.only_under_lock(name)) << name;
}

TEST(roster, without_the_lock_the_roster_is_built_but_no_index_written) {
    testing::test_machine m;
    m.write_file("PLR.1", "A B, ,1\r\n");
    testing::wrap_files().lock_problem = "locked";
    roster list;
    // The supervisor and one student: a failed lock costs the index, not the roster.
    EXPECT_EQ(load_roster(list), 2);
    EXPECT_EQ(list.names.back(), "B, A");
    EXPECT_FALSE(m.has_file("plridx.dat"));
}

TEST(roster, without_player_files_no_index_is_created) {
    testing::test_machine m;
    roster list;
    EXPECT_EQ(load_roster(list), 1);
    EXPECT_EQ(list.names, (item_list{"", "SUPERVISOR"}));
    EXPECT_EQ(highest_player_number(), 0);
    EXPECT_FALSE(m.has_file("plridx.dat"));
    EXPECT_EQ(m.screen.commands(), wait_notice);
}

TEST(roster, an_existing_empty_index_is_not_rebuilt) {
    testing::test_machine m;
    m.write_file("plridx.dat", "");
    // The index exists, though empty, so this player stays out and the count is the supervisor
    // alone.
    m.write_file("PLR.4", "Kim Lee, ,4\r\n");
    roster list;
    EXPECT_EQ(load_roster(list), 1);
    EXPECT_EQ(m.read_file("plridx.dat"), "");
    EXPECT_TRUE(m.screen.commands().empty());
}

TEST(roster, takes_at_most_100_students) {
    testing::test_machine m;
    std::string index = "bad line without comma\r\n"; // skipped, does not count
    for (int n = 1; n <= 101; ++n) index += std::to_string(n) + ",Student " + std::to_string(n) + "\r\n";
    m.write_file("plridx.dat", index);
    roster list;
    // 100 students and the supervisor. Had the bad line counted toward the limit, student 100
    // would be missing too and the highest number would be 99.
    EXPECT_EQ(load_roster(list), 101);
    EXPECT_EQ(highest_player_number(), 100) << "the 101st line is not loaded";
    for (int k = 2; k <= list.count(); ++k) EXPECT_NE(list.names[k], "101, Student");
}

TEST(roster, sort_folds_small_letters_and_puts_a_prefix_first) {
    roster list;
    // Folding to capitals decides the order: "_" comes after "Z" but before "a", so "_under" ends
    // last, and john precedes Kim although a plain "K" is less than "j". The first two entries
    // stay put, though Adams would sort ahead of SUPERVISOR.
    list.names = {"", "SUPERVISOR", "smith, john", "Smith, Jo", "_under", "Adams", "smith, Kim"};
    list.numbers = {0, 0, 1, 2, 3, 4, 5};
    sort_roster(list);
    EXPECT_EQ(list.names,
              (item_list{"", "SUPERVISOR", "Adams", "Smith, Jo", "smith, john", "smith, Kim", "_under"}));
    EXPECT_EQ(list.numbers, (std::vector<int>{0, 0, 4, 2, 1, 5, 3}));
}

TEST(roster, hook_gives_the_dialogs_the_loaded_roster) {
    testing::test_machine m;
    m.write_file("plridx.dat", dos_lines({"7,John Smith", "3,ann brown"}));
    install_roster_hook();
    EXPECT_EQ(load_roster_names(), (item_list{"", "SUPERVISOR", "brown, ann", "Smith, John"}));
    EXPECT_EQ(highest_player_number(), 7);
    // Takes the loader out again, so that it does not stay set for tests run later in the same
    // process.
    set_roster_loader(nullptr);
}

} // namespace
} // namespace tq
