// Puzzle files and saved puzzles: the draw, the phrase, the starting pattern, and saved
// puzzles that come back exactly as they were saved.
#include <gtest/gtest.h>

#include "data/puzzle_file.h"
#include "data/tests/data_fixtures.h"

namespace tq {
namespace {

using testing::dos_lines;

// Checks course puzzles, from counting and drawing to the masked pattern, and then saved puzzles,
// from the stored line back to an equal puzzle. A puzzle starts at a line with "@", whose place a
// space takes in the clue, and the lines up to the next "@" form its phrase. Text before the first
// "@" belongs to no puzzle. The saved form is plain comma-separated text or, where commas would
// make that ambiguous, a marked line that begins with the three lengths.
const std::string three_puzzles = dos_lines({"Lines before the first clue", "are never drawn",
                                             "@A famous line", "TO BE OR", "NOT TO BE",
                                             "@Bugs Bunny", "WHAT'S UP, DOC?", "@Third",
                                             "three"});

TEST(puzzle_file, draw_takes_k_times_r_over_32768_plus_one) {
    testing::test_machine m;
    m.write_file("ALGMYS.DAT", three_puzzles);
    EXPECT_EQ(count_puzzles("algmys.dat"), 3);
    // The values sit on both sides of each step. For three puzzles, 3 * 10922 = 32766 stays below
    // 32768 and gives puzzle 1, while 3 * 10923 = 32769 gives puzzle 2. In the same way 21845
    // still gives 2 and 21846 gives 3.
    struct {
        int r;
        std::string clue;
    } cases[] = {{0, " A famous line"}, {10922, " A famous line"}, {10923, " Bugs Bunny"},
                 {21845, " Bugs Bunny"}, {21846, " Third"}, {32767, " Third"}};
    for (const auto& c : cases) {
        m.random.values = {c.r};
        const auto drawn = draw_puzzle("ALG");
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->clue, c.clue) << "r = " << c.r;
    }
    EXPECT_EQ(puzzle_number(3, 0), 1);
    EXPECT_EQ(puzzle_number(3, 32767), 3);
    // The product is 3276700000, beyond a signed 32-bit int. Divided by 32768 it gives 99996, and
    // adding one gives 99997.
    EXPECT_EQ(puzzle_number(100000, 32767), 99997) << "no 32-bit overflow";
}

TEST(puzzle_file, phrases_and_starting_patterns) {
    testing::test_machine m;
    m.write_file("ALGmys.dat", three_puzzles);
    // Phrase lines are joined by one space. A number past the last puzzle gives three empty texts,
    // not nullopt.
    struct {
        int number;
        puzzle expected;
    } cases[] = {
        {1, {" A famous line", "TO BE OR NOT TO BE", "~~ ~~ ~~ ~~~ ~~ ~~"}},
        {2, {" Bugs Bunny", "WHAT'S UP, DOC?", "~~~~'~ ~~, ~~~?"}},
        {3, {" Third", "three", "~~~~~"}},
        {4, {"", "", ""}},
    };
    for (const auto& c : cases) {
        auto p = read_puzzle("ALGmys.dat", c.number);
        ASSERT_TRUE(p);
        p->pattern = starting_pattern(p->phrase);
        EXPECT_EQ(*p, c.expected) << "puzzle " << c.number;
    }
    // Letters, digits and the hyphen are masked, so "1-2" becomes three marks, while spaces,
    // quotes and the closing punctuation show.
    EXPECT_EQ(starting_pattern("A \"b\" 1-2!."), "~ \"~\" ~~~!.");
}

TEST(puzzle_file, file_without_clue_lines_draws_the_empty_puzzle) {
    testing::test_machine m;
    m.write_file("ALGmys.dat", dos_lines({"JUST A PHRASE"}));
    EXPECT_EQ(draw_puzzle("ALG"), (puzzle{}));
    EXPECT_EQ(draw_puzzle("BIO"), std::nullopt) << "missing puzzle file";
}

TEST(puzzle_file, over_long_clues_and_phrases_are_shortened_to_the_limits) {
    testing::test_machine m;
    // The clue keeps 60 characters after its leading space. The joined phrase would be 101 long
    // and is cut to 71: fifty A, the space and twenty B.
    m.write_file("ALGmys.dat", dos_lines({"@" + std::string(80, 'c'), std::string(50, 'A'),
                                          std::string(50, 'B')}));
    const auto p = read_puzzle("ALGmys.dat", 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->clue, " " + std::string(60, 'c'));
    EXPECT_EQ(p->phrase, std::string(50, 'A') + " " + std::string(20, 'B'));
}

TEST(saved_puzzle, a_plain_line_is_read_and_the_file_kept_until_deleted) {
    testing::test_machine m;
    m.write_file("mys.4", " A famous line,TO BE,~O ~E\n");
    EXPECT_EQ(load_saved_puzzle(4), (puzzle{" A famous line", "TO BE", "~O ~E"}));
    EXPECT_TRUE(m.has_file("mys.4")) << "an offer alone deletes nothing";
    delete_saved_puzzle(4);
    EXPECT_FALSE(m.has_file("mys.4"));
    EXPECT_EQ(load_saved_puzzle(4), std::nullopt);

    m.write_file("MYS.5", " clue,phrase\r\n");
    EXPECT_EQ(load_saved_puzzle(5), (puzzle{})) << "fewer than three fields";
}

TEST(saved_puzzle, saving_and_deleting_happen_under_the_folder_lock) {
    testing::test_machine m;
    auto& faults = testing::wrap_files();
    save_puzzle(4, {" clue", "AB", "~~"});
    delete_saved_puzzle(4);
    EXPECT_TRUE(faults.only_under_lock("mys.4"));
    // The earlier delete removed the file, so its absence shows that a save without the lock wrote
    // nothing.
    faults.lock_problem = "locked";
    EXPECT_FALSE(save_puzzle(4, {" clue", "AB", "~~"}));
    EXPECT_FALSE(m.has_file("mys.4"));
}

TEST(saved_puzzle, plain_puzzle_is_written_in_the_plain_form) {
    testing::test_machine m;
    ASSERT_TRUE(save_puzzle(2, {" A famous line", "TO BE", "~~ ~~"}));
    EXPECT_EQ(m.read_file("mys.2"), " A famous line,TO BE,~~ ~~\r\n");
}

TEST(saved_puzzle, every_puzzle_reads_back_equal) {
    // These include commas inside a field, empty fields, a clue that itself looks like a marked
    // line, long text, a trailing CR and high bytes. Each would come back changed if the form were
    // chosen or split wrongly.
    const puzzle cases[] = {
        {" Bugs Bunny", "WHAT'S UP, DOC?", "~~~~'~ ~~, ~~~?"},
        {" Greeting, short", "HI, YOU", "~~, ~~~"},
        {"", "", ""},
        {" Nothing to find", "", ""},
        {"#3,1,1:abc", "x", "y"},
        {" clue", std::string(99, 'A') + "B", std::string(100, '~')},
        {" tail\r", "A\xe9", "~\xe9"},
    };
    testing::test_machine m;
    for (const auto& p : cases) {
        ASSERT_TRUE(save_puzzle(6, p));
        EXPECT_EQ(load_saved_puzzle(6), p) << saved_puzzle_line(p);
    }
    // The clue with its leading space has 11 characters, the phrase and pattern 15 each. The
    // lengths let the texts follow without separators, so their commas do no harm.
    EXPECT_EQ(saved_puzzle_line(cases[0]), "#11,15,15: Bugs BunnyWHAT'S UP, DOC?~~~~'~ ~~, ~~~?");
}

TEST(saved_puzzle, lines_that_only_look_marked_read_as_plain) {
    // The first line promises 2 + 1 + 1 = 4 characters but has seven after the colon, the second
    // has a length that is no number, and the third gives two lengths. They are split at commas
    // instead, and fields after the third are dropped.
    const std::pair<std::string, puzzle> cases[] = {
        {"#2,1,1:abc,d,e", {"#2", "1", "1:abc"}},
        {"#x,1,1:abc,d,e", {"#x", "1", "1:abc"}},
        {"#1,1:ab,c,d", {"#1", "1:ab", "c"}},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(parse_saved_puzzle_line(line), expected) << line;
}

} // namespace
} // namespace tq
