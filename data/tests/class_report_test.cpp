// The response log's lines and the class report gathered from them.
#include <gtest/gtest.h>

#include "data/class_report.h"
#include "data/response_log.h"
#include "data/tests/data_fixtures.h"

namespace tq {
namespace {

TEST(response_log, lines_read_back_and_lines_that_are_not_responses_are_passed_over) {
    const response_view typed{"2031-03-04 09:05:07", 12, "GEO", 3, 7, false, true, "Rome, Italy"};
    EXPECT_EQ(response_line(typed), "2031-03-04 09:05:07,12,GEO,3,7,wrong,typed,Rome, Italy");
    const std::string read = response_line(typed) + "\r";
    response_view back;
    ASSERT_TRUE(parse_response_line(read, back));
    EXPECT_EQ(response_line(back), response_line(typed));
    // Front fields that end before, across and past the first 64 bytes of the line.
    for (std::size_t zeros = 0; zeros <= 60; ++zeros) {
        const std::string padded = "2031-03-04 09:05:07," + std::string(zeros, '0') +
                                   "12,GEO,3,7,wrong,typed,Rome, Italy";
        ASSERT_TRUE(parse_response_line(padded, back)) << padded;
        EXPECT_EQ(response_line(back), response_line(typed)) << padded;
        EXPECT_FALSE(parse_response_line(padded.substr(0, padded.find(",typed")), back)) << padded;
    }
    for (const char* bad :
         {"", "2031-03-04 09:05:07,12,GEO,3,7,wrong,choice,E",
          "2031-03-04 09:05:07,12,GEO,3,0,right,choice,A",
          "2031-03-04 09:05:07,12,GEO,3,31,right,choice,A",
          "2031-03-04 09:05:07,12,GEO,3,2000000000,right,choice,A",
          "2031-03-04 09:05:07,x,GEO,3,7,right,choice,A",
          "2031-03-04 09:05:07,12,GEO,3,7,maybe,typed,x",
          "2031-03-04 09:05:07,12,GEO,3,7,rights,choice,A",
          "2031-03-04 09:05:07,12,GEO,3,7,right,choices,A",
          "2031-03-04 09:05:07,12,GEO,3,7,wrong,type,x",
          "2031-03-04 09:05:07,12,GEO,3,7,right,typed", ",12,GEO,3,7,right,typed,x"})
        EXPECT_FALSE(parse_response_line(bad, back)) << bad;
}

TEST(response_log, one_test_is_appended_whole_and_read_in_order) {
    testing::test_machine m;
    m.write_file("tqanswer.log", "not a response\r\n");
    const std::vector<logged_response> test = {{"2031-03-04 09:05:07", 3, "GEO", 1, 2, true, false, "A"},
                                               {"2031-03-04 09:05:07", 3, "GEO", 1, 5, false, true, "Rom"}};
    EXPECT_FALSE(append_responses(test));
    EXPECT_EQ(m.read_file("tqanswer.log"), "not a response\r\n"
                                           "2031-03-04 09:05:07,3,GEO,1,2,right,choice,A\r\n"
                                           "2031-03-04 09:05:07,3,GEO,1,5,wrong,typed,Rom\r\n");
    std::vector<int> items;
    EXPECT_TRUE(read_responses([&](const response_view& r) { items.push_back(r.item); }));
    EXPECT_EQ(items, (std::vector<int>{2, 5}));
}

TEST(response_log, a_log_that_cannot_be_written_says_why) {
    testing::test_machine m;
    std::filesystem::create_directory(m.folder() / "tqanswer.log");
    const auto problem = append_responses({{"2031-03-04 09:05:07", 3, "GEO", 1, 2, true, false, "A"}});
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("tqanswer.log"), std::string::npos) << *problem;
}

logged_response line(std::string at, int player, int item, bool right, std::string answer,
                     bool typed = false) {
    return {std::move(at), player, "GEO", 1, item, right, typed, std::move(answer)};
}

// Four tests of lesson GEO 1, worked by hand. Items 1 and 3 are choices, item 2 is typed.
//   test  player  item 1   item 2        item 3   score
//   T1    1       A right  Paris right   B wrong  20
//   T2    2       B wrong  Paris right   A right  20
//   T3    3       A right  rome wrong    A right  20
//   T4    1       C wrong  Rome wrong    -         0
// Ranked by score (ties in log order): T1 T2 T3 T4. Every item was asked by 3 or 4 tests, so
// each of Kelley's groups is one test (27 % of 3 or 4, rounded, is 1).
//   item 1: facility 2/4 = 0.50; top T1 right, bottom T4 wrong: D = 1 - 0 = 1.00
//   item 2: facility 2/4 = 0.50; top T1 right, bottom T4 wrong: D = 1.00
//   item 3: asked by T1-T3, facility 2/3 = 0.67; top T1 wrong, bottom T3 right: D = -1.00
TEST(class_report, the_indices_of_a_table_worked_by_hand) {
    testing::test_machine m;
    m.write_file("GEOles.1", "Capitals\r\nEurope\r\n\r\n3\r\n"
                             "1M\r\n\r\nThe capital of France?\r\nParis\r\nRome\r\nBerlin\r\nMadrid\r\n\r\n\r\n"
                             "2F\r\n\r\nThe capital of Italy?\r\nRome\r\n\r\n\r\n\r\n\r\n\r\n"
                             "3M\r\n\r\nThe capital of Spain?\r\nMadrid\r\nLisbon\r\n\r\n\r\n\r\n\r\n");
    class_report_builder b("GEO", 1);
    for (const auto& r : {line("t1", 1, 1, true, "A"), line("t1", 1, 2, true, "Paris", true),
                          line("t1", 1, 3, false, "B"), line("t2", 2, 1, false, "B"),
                          line("t2", 2, 2, true, "Paris", true), line("t2", 2, 3, true, "A"),
                          line("t3", 3, 1, true, "A"), line("t3", 3, 2, false, "rome", true),
                          line("t3", 3, 3, true, "A"), line("t4", 1, 1, false, "C"),
                          line("t4", 1, 2, false, "Rome", true)})
        b.add(viewed(r));
    logged_response other = line("t5", 4, 1, true, "A");
    other.lesson = 2; // another lesson: not counted
    b.add(viewed(other));
    const class_report r = b.finish();
    EXPECT_EQ(r.title, "Capitals");
    EXPECT_EQ(r.tests, 4);
    EXPECT_EQ(r.students, 3);
    EXPECT_EQ(r.score_counts, (std::array<int, 11>{1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(r.items.size(), 3u);
    const struct {
        int asked, right;
        double facility, discrimination;
    } expected[] = {{4, 2, 0.5, 1.0}, {4, 2, 0.5, 1.0}, {3, 2, 2.0 / 3, -1.0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.items[i].item, static_cast<int>(i + 1));
        EXPECT_EQ(r.items[i].asked, expected[i].asked) << i;
        EXPECT_EQ(r.items[i].right, expected[i].right) << i;
        EXPECT_DOUBLE_EQ(r.items[i].facility, expected[i].facility) << i;
        EXPECT_DOUBLE_EQ(r.items[i].discrimination, expected[i].discrimination) << i;
    }
    EXPECT_EQ(r.items[0].question, "The capital of France?");
    EXPECT_EQ(r.items[0].chosen, (std::array<int, 4>{2, 1, 1, 0}));
    EXPECT_TRUE(r.items[1].typed);
    ASSERT_EQ(r.items[1].common_wrong.size(), 1u);
    EXPECT_EQ(r.items[1].common_wrong[0].answer, "rome");
    EXPECT_EQ(r.items[1].common_wrong[0].count, 2) << "wrong answers grouped ignoring case";
}

// Ten tests ask item 1; test i has i other items right and item 1 right for i = 1, 6, 7, 9.
// Scores: T9 100, T8 80, T7 80, T6 70, T5 50, T4 40, T3 30, T2 20, T1 20, T0 0. The groups
// are 3 tests (27 % of 10, rounded): top T9 right, T8 wrong, T7 right = 2/3; bottom T2 wrong,
// T1 right, T0 wrong = 1/3; D = 1/3. Facility 4/10.
TEST(class_report, the_groups_are_27_percent_of_the_tests) {
    testing::test_machine m;
    class_report_builder b("GEO", 1);
    for (int i = 0; i < 10; ++i) {
        const std::string at = "t" + std::to_string(i);
        b.add(viewed(line(at, i + 1, 1, i == 1 || i == 6 || i == 7 || i == 9, "A")));
        for (int k = 0; k < i; ++k) b.add(viewed(line(at, i + 1, k + 2, true, "A")));
    }
    const class_report r = b.finish();
    EXPECT_EQ(r.tests, 10);
    EXPECT_EQ(r.title, "") << "no lesson file";
    EXPECT_DOUBLE_EQ(r.items[0].facility, 0.4);
    EXPECT_NEAR(r.items[0].discrimination, 1.0 / 3, 1e-12);
}

TEST(class_report, the_table_shows_counts_and_no_names) {
    testing::test_machine m;
    m.write_file("PLR.1", "Ann Lee, ,1\r\n");
    m.write_file("tqanswer.log", "2031-03-04 09:05:07,1,GEO,1,1,right,choice,A\r\n"
                                 "2031-03-04 09:05:07,1,GEO,1,2,wrong,typed,Rome\r\n");
    const auto lines = class_report_lines(read_class_report("GEO", 1));
    std::string text;
    for (const auto& l : lines) {
        EXPECT_LE(l.size(), 78u) << l;
        text += l + "\n";
    }
    EXPECT_EQ(text.find("Ann"), std::string::npos);
    EXPECT_NE(text.find("1 test by 1 student"), std::string::npos) << text;
    EXPECT_NE(text.find("   10      1  \xDB"), std::string::npos) << text;
    EXPECT_NE(text.find("   1      1      1      1.00            0.00  " + std::string(20, '\xDB')),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Chosen:  A (right) 1  B 0  C 0  D 0"), std::string::npos) << text;
    EXPECT_NE(text.find("Most common wrong answers:\n           1  Rome"), std::string::npos) << text;
}

} // namespace
} // namespace tq
