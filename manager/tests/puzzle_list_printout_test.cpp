// The puzzle list printout.
#include <gtest/gtest.h>

#include "learn/tests/screen_script.h"
#include "manager/printouts.h"
#include "manager/tests/printout_fixtures.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using testing::expected_printout;

// Holds a machine whose folder already has one LIT lesson. The tests add LITmys.dat or leave it
// out, call print_puzzle_list and read what reached the fake printer and screen.
class puzzle_list_printout_test : public ::testing::Test {
protected:
    testing::test_machine m;
    // The lesson must exist first: without one the subject is refused with a message box, as a
    // later test shows.
    puzzle_list_printout_test() { m.write_file("LITles.1", "A lesson\r\n"); }
    // Expects exactly one job, so a second call on the same machine needs the jobs cleared before
    // it. With no job it returns an empty string, since back() on an empty vector is undefined.
    std::string printed(std::string_view puzzle_file) {
        m.write_file("LITmys.dat", puzzle_file);
        print_puzzle_list("Literature", "LIT");
        EXPECT_EQ(m.printer.jobs.size(), 1u);
        return m.printer.jobs.empty() ? std::string() : m.printer.jobs.back();
    }
};

TEST_F(puzzle_list_printout_test, three_puzzles_with_a_phrase_on_two_lines) {
    // The third puzzle ends its lines with bare line feeds, so both kinds of line end must be read
    // alike.
    EXPECT_EQ(printed("@A famous line\r\nTO BE OR\r\nNOT TO BE\r\n@A greeting\r\n"
                      "WHAT'S UP, DOC?\r\n@The sea\nTHE OCEAN\n"),
              expected_printout("puzzles_3.prn"));
    EXPECT_EQ(m.screen.commands(),
              testing::seq({"OPTION,EFFECT,INVISIBLE", "OPEN,PRNTMESS.IMG,9,9",
                            "OPTION,EFFECT,VISIBLE", "CLOSE"}));
}

TEST_F(puzzle_list_printout_test, the_18th_puzzle_starts_page_2) {
    std::string file;
    for (int k = 1; k <= 18; ++k)
        file += "@Clue number " + std::to_string(k) + "\r\nPHRASE " + std::to_string(k) + "\r\n";
    EXPECT_EQ(printed(file), expected_printout("puzzles_18.prn"));
}

TEST_F(puzzle_list_printout_test, the_heading_and_the_text_before_the_first_puzzle) {
    // Five line ends, then a title closed by a carriage return alone. Text that follows brings its
    // own line end; without such text, six blanks land on the heading's line.
    const std::string heading = "\n\r\n\r\n\r\n\r\n\r  Literature PUZZLES\r";
    const struct {
        const char* file;
        std::string printout;
    } cases[] = {
        // Text before the first "@" line starts on a line of its own below the heading.
        {"NOT A PUZZLE\r\n@Clue\r\nPHRASE\r\n",
         heading + "\n\r       NOT A PUZZLE\n\r\n\r   1.  Clue\n\r       PHRASE\n\r\f"},
        {"ONLY TEXT\r\n", heading + "\n\r       ONLY TEXT\n\r\f"},
        {"", heading + "      \n\r\f"},
        {"@Clue\r\n", heading + "      \n\r\n\r   1.  Clue\n\r      \n\r\f"},
    };
    for (const auto& c : cases) {
        m.printer.jobs.clear();
        EXPECT_EQ(printed(c.file), c.printout) << c.file;
    }
}

TEST_F(puzzle_list_printout_test, a_phrase_is_cut_at_99_characters) {
    const std::string line(60, 'A');
    const std::string page = printed("@Long\r\n" + line + "\r\n" + line + "\r\n");
    // The blank before each line counts too: 1 + 60 + 1 + 37 = 99, so the last 23 characters of
    // the second line are dropped.
    const std::string phrase = " " + line + " " + std::string(37, 'A');
    EXPECT_NE(page.find("\n\r      " + phrase + "\n\r\f"), std::string::npos);
}

TEST_F(puzzle_list_printout_test, a_missing_puzzle_file_prints_the_heading_alone) {
    print_puzzle_list("Literature", "LIT");
    ASSERT_EQ(m.printer.jobs.size(), 1u);
    // Unlike an empty file, a missing one gives neither the six blanks nor a form feed.
    EXPECT_EQ(m.printer.jobs[0], "\n\r\n\r\n\r\n\r\n\r  Literature PUZZLES\r");
    EXPECT_EQ(m.screen.commands().back(), "CLOSE");
}

TEST_F(puzzle_list_printout_test, a_subject_without_lessons_is_told_and_nothing_is_printed) {
    // A second machine is needed because m already holds a lesson.
    testing::test_machine fresh;
    fresh.write_file("LITmys.dat", "@Clue\r\nPHRASE\r\n");
    fresh.screen.reply("AOK");
    print_puzzle_list("Literature", "LIT");
    EXPECT_TRUE(fresh.printer.jobs.empty());
    EXPECT_EQ(fresh.screen.commands(),
              testing::message_box_commands("FILE NOT FOUND",
                                            {"There were no lessons found for LIT."}));
}

TEST_F(puzzle_list_printout_test, a_printer_that_is_not_ready_gets_nothing) {
    m.printer.is_ready = false;
    // Lesson and puzzles are both present, so the printer alone can be what stops the printout,
    // and it does so before the notice opens.
    m.write_file("LITmys.dat", "@Clue\r\nPHRASE\r\n");
    print_puzzle_list("Literature", "LIT");
    EXPECT_TRUE(m.printer.jobs.empty());
    EXPECT_TRUE(m.printer.current.empty());
    EXPECT_TRUE(m.screen.commands().empty());
}

} // namespace
} // namespace tq
