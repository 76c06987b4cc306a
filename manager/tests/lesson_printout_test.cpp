// The lesson printouts: contents, test and practice questions, pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/run_state.h"
#include "platform/machine.h"
#include "learn/tests/screen_script.h"
#include "manager/printouts.h"
#include "manager/tests/printout_fixtures.h"
#include "tests/support/test_machine.h"
#include "tests/support/file_contents.h"

namespace tq {
namespace {

using testing::contains;
using testing::expected_printout;
using testing::item_lines;
using testing::lesson_text;
using testing::long_question;

// Items 1T, 2P and 3BX: a prompt, a question of three lines, remarks, answers with and
// without "@", empty answer lines, pictures with and without an extension.
const std::vector<item_lines> three_items = {
    {"1T", "Choose a letter.", long_question, "A", "Z", "M@Middle of it", "", "EIFFEL"},
    {"2P", "", "What is the capital of France?", "Paris|*aris", "Lyon", "", "", ""},
    {"3BX", "", "Which city is the capital of France?", "Marseille", "Lille",
     "Paris@Right, the capital", "Paris", "GLOBE.PIC"},
};

// Fixture of the lesson printout tests. A test writes a lesson file, queues the replies to the
// yes/no boxes and calls print_lesson; the fake printer then holds the finished jobs and the fake
// screen the commands. Replies have to be queued before the call, because the boxes take them
// while it runs.
class lesson_printout_test : public ::testing::Test {
protected:
    testing::test_machine m;

    // Writes the lesson as "GEOles.1", while the tests ask for "GEOLES.1", so the file has to be
    // found whatever the case of its name.
    void write_lesson(const std::vector<item_lines>& items,
                      std::string_view title = "Capitals, cities and letters") {
        m.write_file("GEOles.1", lesson_text(title, "Know your capitals.", items));
    }
    // Answers the yes/no boxes of the test questions, practice questions and graphics.
    void answer(std::string_view test, std::string_view practice, std::string_view graphics) {
        // The replies are used up in the order the boxes appear, so this order has to match the
        // order in which print_lesson asks.
        m.screen.replies({test, practice, graphics});
    }
};

TEST_F(lesson_printout_test, contents_and_both_question_printouts_come_out_as_three_jobs) {
    write_lesson(three_items);
    answer("YES", "YES", "NO8");
    print_lesson("Geography", "GEOLES.1");
    ASSERT_EQ(m.printer.jobs.size(), 3u);
    EXPECT_EQ(m.printer.jobs[0], expected_printout("lesson_contents.prn"));
    EXPECT_EQ(m.printer.jobs[1], expected_printout("lesson_test_questions.prn"));
    EXPECT_EQ(m.printer.jobs[2], expected_printout("lesson_practice_questions.prn"));
    // No reply left over means that three boxes were shown, one for each queued answer.
    EXPECT_EQ(m.screen.unread(), 0u);
    // All three are one printout, which a document printer makes one document.
    EXPECT_EQ(m.printer.printouts, 1);
    EXPECT_EQ(m.printer.job_printouts, (std::vector<int>{1, 1, 1}));
}

// Same lesson and answers as the three-job test, but the fake printer is replaced by one from
// make_printer that writes to disk. The test does not create "printed" itself, and
// directory_iterator throws on a missing folder, so printing has to create it.
TEST_F(lesson_printout_test, into_a_printer_folder_each_printout_is_a_file_of_its_own) {
    write_lesson(three_items);
    const auto folder = m.folder() / "printed";
    services().printer_service = make_printer(folder.string() + "/", m.folder().string());
    answer("YES", "YES", "NO8");
    print_lesson("Geography", "GEOLES.1");
    std::vector<std::string> printed;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        printed.push_back(testing::file_contents(entry.path()));
    // A directory is listed in no fixed order, so both sides are sorted. The comparison covers the
    // number of files and their contents, not their names.
    std::sort(printed.begin(), printed.end());
    std::vector<std::string> expected{expected_printout("lesson_contents.prn"),
                                      expected_printout("lesson_test_questions.prn"),
                                      expected_printout("lesson_practice_questions.prn")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(printed, expected);
}

TEST_F(lesson_printout_test, each_printout_is_made_under_the_printing_notice) {
    write_lesson(three_items);
    // With only the practice questions accepted, two printouts are made: the contents, which have
    // no question of their own, and the practice questions.
    answer("NO8", "YES", "NO8");
    print_lesson("Geography", "GEOLES.1");
    const std::vector<std::string> notice{"OPTION,EFFECT,INVISIBLE", "OPEN,PRNTMESS.IMG,9,9",
                                          "OPTION,EFFECT,VISIBLE", "CLOSE"};
    const auto& c = m.screen.commands();
    ASSERT_GE(c.size(), 4u);
    // The first four commands are one whole notice, closed again before the first question box
    // opens.
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 4), notice);
    // One opening for each of the two printouts, so the notice is shown anew for the second.
    EXPECT_EQ(std::count(c.begin(), c.end(), "OPEN,PRNTMESS.IMG,9,9"), 2);
    EXPECT_EQ(m.printer.jobs.size(), 2u);
}

TEST_F(lesson_printout_test, an_item_that_finds_more_than_54_lines_used_starts_a_new_page) {
    // Ten items of eight lines: six fill the first page (10 + 6 × 8 = 58 lines), and item 5
    // has no type letter, so its label is blank.
    std::vector<item_lines> items;
    // Before item 6 the page has 10 + 5 × 8 = 50 lines used, which is not more than 54, so the
    // item still goes there and brings it to 58. Item 7 finds 58 and starts the next page. The
    // limit is tested before an item, not against the length it will have.
    for (int k = 1; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        items.push_back({k == 5 ? "5X" : n + "B", "Prompt " + n, "Question " + n + "?",
                         "Right " + n, "Wrong b", "Wrong c", "Wrong d", "PIC" + n});
    }
    m.write_file("SCIles.2", lesson_text("Ten items", "Eight lines each.", items));
    // All three offers are declined, which leaves the contents as the single job.
    answer("NO8", "NO8", "NO8");
    print_lesson("Science", "SCIles.2");
    ASSERT_EQ(m.printer.jobs.size(), 1u);
    EXPECT_EQ(m.printer.jobs[0], expected_printout("lesson_pages.prn"));
}

// The lesson exists, so only the printer can stop the printout. The empty command list shows that
// readiness is tested before the notice opens; no replies are queued because no box may appear.
TEST_F(lesson_printout_test, a_printer_that_is_not_ready_gets_nothing_and_nothing_is_asked) {
    write_lesson(three_items);
    m.printer.is_ready = false;
    print_lesson("Geography", "GEOLES.1");
    EXPECT_TRUE(m.printer.jobs.empty());
    EXPECT_TRUE(m.printer.current.empty());
    EXPECT_TRUE(m.screen.commands().empty());
}

// No lesson is written here. The notice is already open when the lesson turns out to be missing,
// so it has to be closed on this path too.
TEST_F(lesson_printout_test, a_missing_lesson_closes_the_notice_and_asks_nothing) {
    print_lesson("Geography", "GEOLES.9");
    EXPECT_EQ(m.screen.commands(),
              testing::seq({"OPTION,EFFECT,INVISIBLE", "OPEN,PRNTMESS.IMG,9,9",
                            "OPTION,EFFECT,VISIBLE", "CLOSE"}));
    EXPECT_TRUE(m.printer.jobs.empty());
}

// The items name "EIFFEL" without an extension and "GLOBE.PIC" with one. The display decides the
// extension looked for: .PIC normally, .CIC on CGA, even where the item says .PIC. So in the
// second case EIFFEL.CIC does not count, and in the third GLOBE is left out for want of a
// GLOBE.CIC.
TEST_F(lesson_printout_test, the_graphics_offer_only_pictures_whose_screen_file_exists) {
    // The first picture offered is taken: its printable file is printed.
    struct {
        bool cga;
        std::vector<std::string> files;
        std::vector<std::string> offered;
        std::vector<std::string> printed;
    } cases[] = {
        {false, {"EIFFEL.PIC", "GLOBE.PIC"}, {"MERGE,EIFFEL.PIC,10,30", "MERGE,GLOBE.PIC,10,30"},
         {"MERGE,EIFFEL.PIB,1,1"}},
        {false, {"GLOBE.PIC", "EIFFEL.CIC"}, {"MERGE,GLOBE.PIC,10,30"}, {"MERGE,GLOBE.PIB,1,1"}},
        {true, {"EIFFEL.PIC", "EIFFEL.CIC"}, {"MERGE,EIFFEL.CIC,10,30"}, {"MERGE,EIFFEL.CIB,1,1"}},
        {false, {}, {}, {}},
    };
    for (const auto& c : cases) {
        // A new machine for each case keeps files, replies and recorded commands of the previous
        // case out of this one.
        testing::test_machine fresh;
        run().cga_display = c.cga;
        fresh.write_file("GEOles.1", lesson_text("T", "P", three_items));
        fresh.write_file("BD.PDT", "driver = pcl\n"); // a printer that needs no fonts
        for (const auto& f : c.files) fresh.write_file(f, "picture 1 1\nattr 7\nchars\nX\n");
        fresh.screen.replies({"NO8", "NO8", "YES"});
        // One reply per picture expected: for two pictures YES, then NO8. In the last case nothing
        // is added, yet the YES to the graphics question must still be used up.
        for (std::size_t i = 0; i < c.offered.size(); ++i) fresh.screen.reply(i == 0 ? "YES" : "NO8");
        print_lesson("Geography", "GEOLES.1");
        std::vector<std::string> merged, printed;
        for (const auto& command : fresh.screen.commands()) {
            // The position tells the two uses of MERGE apart: a picture offered on the screen goes
            // to 10,30, its printable file (.PIB or .CIB) to 1,1.
            if (command.starts_with("MERGE,") && command.ends_with(",10,30"))
                merged.push_back(command);
            if (command.starts_with("MERGE,") && command.ends_with(",1,1")) printed.push_back(command);
        }
        EXPECT_EQ(merged, c.offered) << "cga " << c.cga << ", " << c.files.size() << " files";
        EXPECT_EQ(printed, c.printed) << "cga " << c.cga << ", " << c.files.size() << " files";
        EXPECT_TRUE(contains(fresh.screen.commands(), "DISPLAY,TITLE=PRINT???") ||
                    c.offered.empty());
        EXPECT_EQ(fresh.screen.unread(), 0u);
    }
}

} // namespace
} // namespace tq
