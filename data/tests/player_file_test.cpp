// Score records in player files: the three record cases, the rewrite that keeps every other
// line, the failures that must leave the file whole, and the readers of the score viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/player_file.h"
#include "data/tests/data_fixtures.h"

namespace tq {
namespace {

using testing::dos_lines;

// Checks that updates to a player file change the one line they are meant to change and leave the
// other bytes alone. Most tests write a small PLR file, call an update and compare the whole file,
// so a disturbed line end or neighbouring record shows up too. A test result may be stored in two
// steps, record_test_score first and record_test_bonus after it, the second needing the record the
// first has made or updated. The fixture fixes the clock, so any date written by the code is
// 12/21/2026. Failures and lock events come from the service that wrap_files puts in place.
struct player_file_test : ::testing::Test {
    testing::test_machine m;
    void SetUp() override {
        m.clock.date = {2026, 12, 21};
    }
};

TEST_F(player_file_test, record_cases) {
    const std::string header = "ann brown, ,3";
    // The fields are subject prefix, lesson, date and score of the first test, date and score of
    // the best test, tries and bonus. The first pair never changes in these cases; tries goes from
    // 2 to 3 and the bonus is overwritten whatever the score.
    const std::string stored = "ALG,2,1/5/2026,80,1/6/2026,90,2,500";
    struct {
        const char* what;
        int score, bonus;
        std::string expected;
    } cases[] = {
        {"lower score keeps the dates and scores", 80, 0, "ALG,2,1/5/2026,80,1/6/2026,90,3,0"},
        {"equal score keeps the high score date", 90, 600, "ALG,2,1/5/2026,80,1/6/2026,90,3,600"},
        {"higher score moves the high score", 100, 700,
         "ALG,2,1/5/2026,80,12/21/2026,100,3,700"},
        {"a retake below 70 writes bonus 0 over the old bonus", 60, 0,
         "ALG,2,1/5/2026,80,1/6/2026,90,3,0"},
    };
    for (const auto& c : cases) {
        // Written again for each case so that every one starts from 2 tries and a best score of
        // 90.
        m.write_file("PLR.3", dos_lines({header, stored}));
        EXPECT_EQ(record_test_score(3, "ALG", 2, c.score, c.bonus).status, record_outcome::written)
            << c.what;
        EXPECT_EQ(m.read_file("PLR.3"), dos_lines({header, c.expected})) << c.what;
    }
}

TEST_F(player_file_test, first_test_appends_a_record_after_the_last_line) {
    // Without a line end added first, the new record would run on from the BIO record and spoil
    // both.
    m.write_file("PLR.3", "ann brown, ,3\r\nBIO,1,3/4/2026,70,3/4/2026,70,1,400"); // no line end
    EXPECT_EQ(record_test_score(3, "ALG", 12, 80, 450).status, record_outcome::written);
    // On a first test the first pair and the best pair are the same: today's date and this score.
    const std::string expected = dos_lines({"ann brown, ,3", "BIO,1,3/4/2026,70,3/4/2026,70,1,400",
                                            "ALG,12,12/21/2026,80,12/21/2026,80,1,450"});
    EXPECT_EQ(m.read_file("PLR.3"), expected);
    EXPECT_FALSE(m.has_file("temp")) << "no side file is left behind";
}

TEST_F(player_file_test, same_lesson_number_in_two_subjects_are_two_records) {
    m.write_file("plr.3", dos_lines({"ann brown, ,3", "ALG,2,1/1/2026,50,1/1/2026,50,1,0"}));
    // The first call finds no BIO record and appends one; the second must find that record, so 70
    // stays the first score, 90 becomes the best and tries reaches 2.
    record_test_score(3, "BIO", 2, 70, 400);
    record_test_score(3, "BIO", 2, 90, 600);
    EXPECT_EQ(m.read_file("plr.3"),
              dos_lines({"ann brown, ,3", "ALG,2,1/1/2026,50,1/1/2026,50,1,0",
                         "BIO,2,12/21/2026,70,12/21/2026,90,2,600"}))
        << "the second test updated the BIO record, not the ALG one";
}

TEST_F(player_file_test, other_lines_come_out_byte_for_byte_in_order) {
    const std::vector<std::string> kept = {
        "Mary Ann  Jones, ,3",           // header as typed, odd spacing kept
        "alg,2,1/1/2026,10,1/1/2026,10,1,0", // prefix compared case included
        "ALG,2,short",                   // fewer than seven fields is no record
        "ALG,02x,1/1/2026,20,1/1/2026,20,1,0", // lesson "02x" reads as 2: this one matches
        "ALG,2,9/9/2026,30,9/9/2026,30,1,0",   // a second record of the lesson is left alone
        "",
        "free text \xe9\xff with bytes",
    };
    std::string file;
    for (const auto& line : kept) file += line + "\r\n";
    m.write_file("PLR.3", file);
    record_test_score(3, "ALG", 2, 40, 0);
    std::string expected;
    // Only index 3 changes: 40 beats 20, so the best pair moves, tries becomes 2 and the bonus 0.
    // The lesson field keeps its text "02x", though it was matched as the number 2.
    for (std::size_t i = 0; i < kept.size(); ++i)
        expected += (i == 3 ? std::string("ALG,02x,1/1/2026,20,12/21/2026,40,2,0") : kept[i]) + "\r\n";
    EXPECT_EQ(m.read_file("PLR.3"), expected);
}

TEST_F(player_file_test, missing_player_file_records_nothing) {
    EXPECT_EQ(record_test_score(3, "ALG", 1, 100, 700).status, record_outcome::no_player_file);
    EXPECT_EQ(record_test_bonus(3, "ALG", 1, 700).status, record_outcome::no_player_file);
    // An update never creates the player file; that is left to create_player_file.
    EXPECT_FALSE(m.has_file("PLR.3"));
    EXPECT_FALSE(m.has_file("temp"));
}

TEST_F(player_file_test, no_file_matching_star_dot_zero_is_deleted_after_an_update) {
    m.write_file("PLR.3", dos_lines({"ann brown, ,3", "ALG,0,1/1/2026,50,1/1/2026,50,1,0"}));
    // Lesson number 0 gives course files the extension .0, so any clean-up by that pattern after
    // an update would delete them.
    m.write_file("ALGles.0", "lesson zero\r\n");
    m.write_file("mys.0", " clue,AB,~~\n");
    record_test_score(3, "ALG", 0, 60, 0);
    EXPECT_TRUE(m.has_file("ALGles.0"));
    EXPECT_TRUE(m.has_file("mys.0"));
}

TEST_F(player_file_test, a_failed_write_or_lock_leaves_the_player_file_whole_and_says_why) {
    const std::string before = dos_lines({"ann brown, ,3", "ALG,2,1/5/2026,80,1/6/2026,90,2,500"});
    m.write_file("PLR.3", before);
    auto& faults = testing::wrap_files();
    faults.failing_replace = {"plr.3"};
    auto outcome = record_test_score(3, "ALG", 2, 100, 700);
    EXPECT_EQ(outcome.status, record_outcome::failed);
    EXPECT_NE(outcome.problem.find("could not be written"), std::string::npos) << outcome.problem;
    EXPECT_EQ(m.read_file("PLR.3"), before);
    // Opening the player file for writing could cut it short before a failure; replacing it as a
    // whole leaves either the old contents or the new.
    EXPECT_TRUE(faults.opened_for_writing.empty()) << "written only through replace";

    // The first fault is cleared so that the lock is the only reason left for the next calls to
    // fail.
    faults.failing_replace.clear();
    faults.lock_problem = "another program has kept the course folder locked";
    outcome = record_test_score(3, "ALG", 2, 100, 700);
    EXPECT_EQ(outcome.status, record_outcome::failed);
    // The lock's own text reaches the caller unchanged, from the score update and the bonus update
    // alike.
    EXPECT_EQ(outcome.problem, faults.lock_problem);
    EXPECT_EQ(record_test_bonus(3, "ALG", 2, 50).problem, faults.lock_problem);
    EXPECT_EQ(m.read_file("PLR.3"), before);
}

TEST_F(player_file_test, a_side_file_temp_that_cannot_be_written_does_not_stop_a_record) {
    m.write_file("PLR.3", dos_lines({"ann brown, ,3"}));
    // A folder already holding the name, in the other case, keeps any file called temp from being
    // created there.
    std::filesystem::create_directory(m.folder() / "TEMP");
    ASSERT_EQ(record_test_score(3, "ALG", 1, 80, 0).status, record_outcome::written);
    EXPECT_EQ(m.read_file("PLR.3"),
              dos_lines({"ann brown, ,3", "ALG,1,12/21/2026,80,12/21/2026,80,1,0"}));
}

TEST_F(player_file_test, the_read_and_the_rewrite_happen_under_the_folder_lock) {
    m.write_file("PLR.3", dos_lines({"ann brown, ,3", "ALG,2,1/5/2026,80,1/6/2026,90,2,500"}));
    auto& faults = testing::wrap_files();
    record_test_score(3, "ALG", 2, 100, 0);
    record_test_bonus(3, "ALG", 2, 450);
    rename_player(3, "Ann Green");
    EXPECT_TRUE(faults.only_under_lock("plr.3"));
    // One lock for each of the three calls. Had a call locked once to read and again to write,
    // another program could change the file in between and its change would be lost.
    EXPECT_EQ(std::count(faults.events.begin(), faults.events.end(), "lock"), 3);
}

TEST_F(player_file_test, lines_it_does_not_change_are_copied_whatever_their_length_or_bytes) {
    const std::string long_record = "BIO,1,1/1/2026,70,1/1/2026,70,1,0," + std::string(170, 'x');
    // The explicit length carries the text beyond the NUL into the string, so the test can see
    // whether the copy stops there.
    const std::string with_nul = std::string("GEO,1,1/1/2026,70,1/1/2026,70,1,0\0hidden", 41);
    const std::string file = "ann brown, ,3\r\n" + long_record + "\r\n" + with_nul +
                             "\r\nlone line feed\nlone\rreturn\r\n";
    // Guards the fixture itself: 34 characters of record and 170 of filler make 204, so shortening
    // the line by mistake would be noticed.
    ASSERT_GT(long_record.size(), 200u);
    m.write_file("PLR.3", file);
    record_test_score(3, "ALG", 1, 90, 600);
    EXPECT_EQ(m.read_file("PLR.3"), file + "ALG,1,12/21/2026,90,12/21/2026,90,1,600\r\n");

    // Starts again from the original bytes, without the ALG record just added. The rename may
    // replace only what stands before the first line feed, keeping the player's number 3 in the
    // header.
    m.write_file("PLR.3", file);
    rename_player(3, "Ann Green");
    EXPECT_EQ(m.read_file("PLR.3"), "Ann Green, ,3\r\n" + file.substr(file.find('\n') + 1));
}

TEST_F(player_file_test, a_huge_hand_edited_tries_count_stops_at_the_largest_number) {
    for (const char* tries : {"2147483647", "99999999999", "-2147483648"}) {
        const std::string record = std::string("ALG,2,1/5/2026,80,1/6/2026,90,") + tries + ",0";
        m.write_file("PLR.3", dos_lines({"ann brown, ,3", record}));
        record_test_score(3, "ALG", 2, 50, 0);
        // The largest value stays where it is, and 99999999999 is read as that largest value
        // before the one is added. The smallest is simply counted up by one, from -2147483648 to
        // -2147483647.
        const std::string expected = std::string(tries)[0] == '-' ? "-2147483647" : "2147483647";
        EXPECT_EQ(m.read_file("PLR.3"),
                  dos_lines({"ann brown, ,3", "ALG,2,1/5/2026,80,1/6/2026,90," + expected + ",0"}))
            << tries;
    }
}

TEST_F(player_file_test, the_bonus_is_set_in_field_seven_of_the_record_alone) {
    // The bonus is field 7 counting from 0. It is replaced, added when the record has only seven
    // fields, or filled in when empty, and a ninth field after it is kept. The BIO record has the
    // same lesson number and stands first, so matching on the number alone would change the wrong
    // line.
    struct {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"ALG,2,1/5/2026,80,1/6/2026,90,2,0", "ALG,2,1/5/2026,80,1/6/2026,90,2,650"},
        {"ALG,2,1/5/2026,80,1/6/2026,90,2", "ALG,2,1/5/2026,80,1/6/2026,90,2,650"},
        {"ALG,2,1/5/2026,80,1/6/2026,90,2,0,extra", "ALG,2,1/5/2026,80,1/6/2026,90,2,650,extra"},
        {"ALG,2,1/5/2026,80,1/6/2026,90,2,", "ALG,2,1/5/2026,80,1/6/2026,90,2,650"},
    };
    for (const auto& c : cases) {
        m.write_file("PLR.3",
                     dos_lines({"ann brown, ,3", "BIO,2,1/1/2026,70,1/1/2026,70,1,0", c.stored}));
        EXPECT_EQ(record_test_bonus(3, "ALG", 2, 650).status, record_outcome::written) << c.stored;
        EXPECT_EQ(m.read_file("PLR.3"),
                  dos_lines({"ann brown, ,3", "BIO,2,1/1/2026,70,1/1/2026,70,1,0", c.expected}))
            << c.stored;
    }
    const std::string without = dos_lines({"ann brown, ,3", "BIO,2,1/1/2026,70,1/1/2026,70,1,0"});
    m.write_file("PLR.3", without);
    // The status is written even though nothing was set, so it does not prove that a bonus was
    // stored.
    EXPECT_EQ(record_test_bonus(3, "ALG", 2, 650).status, record_outcome::written);
    EXPECT_EQ(m.read_file("PLR.3"), without) << "no record of the lesson: nothing to set";
}

TEST_F(player_file_test, score_then_bonus_gives_the_bytes_of_one_record_with_the_bonus) {
    const std::string start = dos_lines({"ann brown, ,3", "ALG,2,1/5/2026,80,1/6/2026,90,2,500"});
    // 100 beats the stored 90 and 80 does not, so both ways of updating the record are compared.
    for (int score : {100, 80}) {
        m.write_file("PLR.3", start);
        record_test_score(3, "ALG", 2, score, 700);
        const std::string at_once = m.read_file("PLR.3");
        m.write_file("PLR.3", start);
        record_test_score(3, "ALG", 2, score, 0);
        // The bytes agree only if this call leaves tries alone; counting the test again would give
        // 4 instead of 3.
        record_test_bonus(3, "ALG", 2, 700);
        EXPECT_EQ(m.read_file("PLR.3"), at_once) << score;
    }
    m.write_file("PLR.3", dos_lines({"ann brown, ,3"}));
    record_test_score(3, "ALG", 4, 90, 0);
    // A negative bonus is stored as given, not raised to 0.
    record_test_bonus(3, "ALG", 4, -1);
    EXPECT_EQ(m.read_file("PLR.3"),
              dos_lines({"ann brown, ,3", "ALG,4,12/21/2026,90,12/21/2026,90,1,-1"}));
}

TEST_F(player_file_test, has_scores_needs_a_line_after_the_header) {
    // No player file counts as no scores, the same as a file with only its header.
    EXPECT_FALSE(has_scores(3));
    m.write_file("PLR.3", "ann brown, ,3\r\n");
    EXPECT_FALSE(has_scores(3));
    m.write_file("PLR.3", "ann brown, ,3\r\nALG,1,1/1/2026,70,1/1/2026,70,1,0\r\n");
    EXPECT_TRUE(has_scores(3));
}

TEST_F(player_file_test, score_records_of_one_subject) {
    m.write_file("PLR.3", dos_lines({"ann brown, ,3", "ALG,1,1/1/2026,70,1/2/2026,90,3,450",
                                     "BIO,1,1/1/2026,70,1/1/2026,70,1,0", "alg,4,a,b,c,d,e,f",
                                     "ALG,2,1/1/2026,60,1/1/2026,60,1", "ALG,3,x,60,x,60",
                                     "ALG,5,1/1/2026,80,1/1/2026,80,1,-1"}));
    const auto records = read_score_records(3, "ALG");
    // Lessons 1, 2 and 5 remain. The BIO record and the lower-case "alg" belong to other prefixes,
    // and lesson 3 has six fields where a record needs at least seven.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].lesson, "1");
    EXPECT_EQ(records[0].high_score, "90");
    EXPECT_EQ(records[0].tries, "3");
    EXPECT_EQ(records[0].bonus, "450");
    EXPECT_EQ(records[1].lesson, "2");
    EXPECT_EQ(records[1].bonus, "") << "seven fields: no bonus";
    EXPECT_EQ(records[2].bonus, "-1");
    // A player without a file gives an empty list, not an error.
    EXPECT_TRUE(read_score_records(9, "ALG").empty());
}

TEST_F(player_file_test, manager_creates_renames_and_deletes) {
    ASSERT_TRUE(create_player_file(1, "Mary Jones"));
    EXPECT_EQ(m.read_file("PLR.1"), "Mary Jones, ,1\r\n");
    EXPECT_EQ(read_player_name(1), "Mary Jones");

    const std::string long_line = "ALG,2,1/1/2026,70,1/1/2026,70,1," + std::string(170, '9');
    // This file ends its lines with a bare line feed and its last line with nothing, so a rename
    // that wrote CR LF throughout or completed the last line would be caught.
    m.write_file("PLR.1", "Mary Jones, ,1\nALG,1,1/1/2026,70,1/1/2026,70,1,0\n" + long_line);
    ASSERT_TRUE(rename_player(1, "Mary Smith"));
    EXPECT_EQ(m.read_file("PLR.1"),
              "Mary Smith, ,1\nALG,1,1/1/2026,70,1/1/2026,70,1,0\n" + long_line)
        << "the header keeps its line end; the other lines are copied byte for byte";

    EXPECT_FALSE(rename_player(2, "Nobody"));
    EXPECT_FALSE(m.has_file("PLR.2"));
    m.write_file("PLR.2", "");
    // An empty file has no header line, so there is no name at all, which differs from a name that
    // is empty.
    EXPECT_EQ(read_player_name(2), std::nullopt);

    delete_player_file(1);
    EXPECT_FALSE(m.has_file("PLR.1"));
    m.write_file("plridx.dat", "1,Mary\r\n");
    delete_player_index();
    EXPECT_FALSE(m.has_file("plridx.dat"));
}

TEST_F(player_file_test, rename_that_cannot_write_keeps_the_old_file) {
    m.write_file("PLR.1", "Mary Jones, ,1\r\n");
    // The rename goes through the same whole-file replace as the scores, so a failure there
    // returns false and leaves the old name in place.
    testing::wrap_files().failing_replace = {"plr.1"};
    EXPECT_FALSE(rename_player(1, "Mary Smith"));
    EXPECT_EQ(m.read_file("PLR.1"), "Mary Jones, ,1\r\n");
}

} // namespace
} // namespace tq
