// Score records in player files: the three record cases, the rewrite that keeps every other
// line, the failures that must leave the file whole, and the readers of the score viewer.
#include <gtest/gtest.h>

#include "common/run_state.h"
#include "data/player_file.h"
#include "data/tests/data_fixtures.h"

namespace tq {
namespace {

using testing::dos_lines;

struct player_file_test : ::testing::Test {
    testing::test_machine m;
    void SetUp() override {
        m.clock.date = {2026, 12, 21};
        run().current_player_number = 3;
    }
};

TEST_F(player_file_test, record_cases) {
    const std::string header = "ann brown, ,3";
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
        m.write_file("PLR.3", dos_lines({header, stored}));
        EXPECT_TRUE(record_test_score("ALG", 2, c.score, c.bonus)) << c.what;
        EXPECT_EQ(m.read_file("PLR.3"), dos_lines({header, c.expected})) << c.what;
    }
}

TEST_F(player_file_test, first_test_appends_a_record_after_the_last_line) {
    m.write_file("PLR.3", "ann brown, ,3\r\nBIO,1,3/4/2026,70,3/4/2026,70,1,400"); // no line end
    EXPECT_TRUE(record_test_score("ALG", 12, 80, 450));
    const std::string expected = dos_lines({"ann brown, ,3", "BIO,1,3/4/2026,70,3/4/2026,70,1,400",
                                            "ALG,12,12/21/2026,80,12/21/2026,80,1,450"});
    EXPECT_EQ(m.read_file("PLR.3"), expected);
    EXPECT_EQ(m.read_file("temp"), expected); // the working copy stays for the end of the run
}

TEST_F(player_file_test, same_lesson_number_in_two_subjects_are_two_records) {
    m.write_file("plr.3", dos_lines({"ann brown, ,3", "ALG,2,1/1/2026,50,1/1/2026,50,1,0"}));
    record_test_score("BIO", 2, 70, 400);
    record_test_score("BIO", 2, 90, 600);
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
    record_test_score("ALG", 2, 40, 0);
    std::string expected;
    for (std::size_t i = 0; i < kept.size(); ++i)
        expected += (i == 3 ? std::string("ALG,02x,1/1/2026,20,12/21/2026,40,2,0") : kept[i]) + "\r\n";
    EXPECT_EQ(m.read_file("PLR.3"), expected);
}

TEST_F(player_file_test, missing_player_file_records_nothing) {
    EXPECT_FALSE(record_test_score("ALG", 1, 100, 700));
    EXPECT_FALSE(m.has_file("PLR.3"));
    EXPECT_FALSE(m.has_file("temp"));
}

TEST_F(player_file_test, no_file_matching_star_dot_zero_is_deleted_after_an_update) {
    m.write_file("PLR.3", dos_lines({"ann brown, ,3", "ALG,0,1/1/2026,50,1/1/2026,50,1,0"}));
    m.write_file("ALGles.0", "lesson zero\r\n");
    m.write_file("mys.0", " clue,AB,~~\n");
    record_test_score("ALG", 0, 60, 0);
    EXPECT_TRUE(m.has_file("ALGles.0"));
    EXPECT_TRUE(m.has_file("mys.0"));
}

TEST_F(player_file_test, a_failed_write_leaves_the_player_file_whole) {
    const std::string before = dos_lines({"ann brown, ,3", "ALG,2,1/5/2026,80,1/6/2026,90,2,500"});
    for (const char* failing : {"temp", "plr.3"}) {
        m.write_file("PLR.3", before);
        auto& faults = testing::wrap_files();
        faults.failing_replace = {failing};
        EXPECT_FALSE(record_test_score("ALG", 2, 100, 700)) << failing;
        EXPECT_EQ(m.read_file("PLR.3"), before) << "cannot write " << failing;
        EXPECT_TRUE(faults.opened_for_writing.empty()) << "written only through replace";
    }
}

TEST_F(player_file_test, has_scores_needs_a_line_after_the_header) {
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
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].lesson, "1");
    EXPECT_EQ(records[0].high_score, "90");
    EXPECT_EQ(records[0].tries, "3");
    EXPECT_EQ(records[0].bonus, "450");
    EXPECT_EQ(records[1].lesson, "2");
    EXPECT_EQ(records[1].bonus, "") << "seven fields: no bonus";
    EXPECT_EQ(records[2].bonus, "-1");
    EXPECT_TRUE(read_score_records(9, "ALG").empty());
}

TEST_F(player_file_test, manager_creates_renames_and_deletes) {
    ASSERT_TRUE(create_player_file(1, "Mary Jones"));
    EXPECT_EQ(m.read_file("PLR.1"), "Mary Jones, ,1\r\n");
    EXPECT_EQ(read_player_name(1), "Mary Jones");

    const std::string long_line = "ALG,2,1/1/2026,70,1/1/2026,70,1," + std::string(170, '9');
    m.write_file("PLR.1", "Mary Jones, ,1\nALG,1,1/1/2026,70,1/1/2026,70,1,0\n" + long_line);
    ASSERT_TRUE(rename_player(1, "Mary Smith"));
    EXPECT_EQ(m.read_file("PLR.1"),
              dos_lines({"Mary Smith, ,1", "ALG,1,1/1/2026,70,1/1/2026,70,1,0", long_line}))
        << "a line longer than 140 characters is copied whole, not as two lines";

    EXPECT_FALSE(rename_player(2, "Nobody"));
    EXPECT_FALSE(m.has_file("PLR.2"));
    m.write_file("PLR.2", "");
    EXPECT_EQ(read_player_name(2), std::nullopt);

    delete_player_file(1);
    EXPECT_FALSE(m.has_file("PLR.1"));
    m.write_file("plridx.dat", "1,Mary\r\n");
    delete_player_index();
    EXPECT_FALSE(m.has_file("plridx.dat"));
}

TEST_F(player_file_test, rename_that_cannot_write_keeps_the_old_file) {
    m.write_file("PLR.1", "Mary Jones, ,1\r\n");
    testing::wrap_files().failing_replace = {"plr.1"};
    EXPECT_FALSE(rename_player(1, "Mary Smith"));
    EXPECT_EQ(m.read_file("PLR.1"), "Mary Jones, ,1\r\n");
}

} // namespace
} // namespace tq
