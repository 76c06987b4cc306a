// The study guide printout: the study text in pages, then the pictures on request.
#include <gtest/gtest.h>

#include "common/run_state.h"
#include "learn/tests/screen_script.h"
#include "manager/manager_state.h"
#include "manager/printouts.h"
#include "manager/tests/printout_fixtures.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using testing::expected_printout;

// A study text of n lines; line 2 is empty.
std::string study_text(int lines) {
    // The second line has no characters but still has its line end, so it takes up a line on the
    // page like the others.
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += (i == 2 ? "" : "Line " + std::to_string(i) + " of the study text [1]") + "\r\n";
    return text;
}

// The number of lines on each page of a printout (pages end with a form feed).
std::vector<int> lines_per_page(const std::string& printout) {
    // Starts with one page open and opens another at each form feed. "a\n\fb\n\f" gives 1, 1 and
    // 0, and the final 0 is dropped. An empty printout gives no pages, and lines after the last
    // form feed would not be counted.
    std::vector<int> pages{0};
    for (char c : printout) {
        if (c == '\n') ++pages.back();
        if (c == '\f') pages.push_back(0);
    }
    pages.pop_back(); // nothing follows the last form feed
    return pages;
}

// Tests that loop over displays or pickers build their own machine instead, to start each case
// without earlier files, commands or jobs.
class study_guide_printout_test : public ::testing::Test {
protected:
    testing::test_machine m;
    // Writes the smallest picture, one cell in size. The name is used as given, so the caller
    // chooses the extension and with it the kind of file.
    void picture(std::string_view name) { m.write_file(name, "picture 1 1\nattr 7\nchars\nX\n"); }
};

TEST_F(study_guide_printout_test, the_first_page_holds_53_lines_and_the_54th_starts_the_next) {
    for (const auto& [lines, fixture] :
         {std::pair{53, "study_53.prn"}, std::pair{54, "study_54.prn"}}) {
        m.write_file("GEOtxt.1", study_text(lines));
        // Declines the graphics question that follows the text, so the job holds the text alone.
        m.screen.reply("NO8");
        print_study_material("GEO", 1);
        ASSERT_FALSE(m.printer.jobs.empty());
        EXPECT_EQ(m.printer.jobs.back(), expected_printout(fixture)) << lines << " lines";
    }
    // Both runs used one machine, so the jobs add up: one for each call, and back() above was the
    // newest.
    EXPECT_EQ(m.printer.jobs.size(), 2u);
}

TEST_F(study_guide_printout_test, every_page_after_the_first_holds_54_lines) {
    // Each page also counts the five line ends of its header.
    const struct {
        int lines;
        std::vector<int> pages;
    } cases[] = {{1, {6}}, {107, {58, 59}}, {108, {58, 59, 6}}, {161, {58, 59, 59}}};
    for (const auto& c : cases) {
        m.write_file("GEOtxt.1", study_text(c.lines));
        m.screen.reply("NO8");
        print_study_material("GEO", 1);
        EXPECT_EQ(lines_per_page(m.printer.jobs.back()), c.pages) << c.lines << " lines";
    }
}

TEST_F(study_guide_printout_test, the_text_is_printed_under_the_notice_before_the_graphics_question) {
    m.write_file("GEOtxt.1", study_text(3));
    m.screen.reply("NO8");
    print_study_material("GEO", 1);
    const auto& c = m.screen.commands();
    // Stops the test when commands are missing, since the list is indexed next.
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[0], "OPEN,PRNTMESS.IMG,9,9");
    EXPECT_EQ(c[1], "CLOSE");
    EXPECT_TRUE(testing::contains(c, "DISPLAY,TITLE=PRINT GRAPHICS"));
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(study_guide_printout_test, without_a_study_text_only_the_graphics_are_offered) {
    picture("SUN.PIC");
    m.write_file("GEOpic.1", "SUN\r\n");
    // YES accepts the graphics, and NO8 then refuses the one picture shown, so nothing is printed
    // although the picture was merged on the screen.
    m.screen.replies({"YES", "NO8"});
    print_study_material("GEO", 1);
    EXPECT_TRUE(m.printer.jobs.empty());
    EXPECT_FALSE(testing::contains(m.screen.commands(), "OPEN,PRNTMESS.IMG,9,9"));
    EXPECT_TRUE(testing::contains(m.screen.commands(), "MERGE,SUN.PIC,10,30"));
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(study_guide_printout_test, the_listed_pictures_with_a_screen_file_are_offered_in_order) {
    // The first picture offered is taken: its printable file is printed.
    struct {
        bool cga;
        std::vector<std::string> offered;
        std::string printed;
    } cases[] = {
        {false, {"MERGE,SUN.PIC,10,30", "MERGE,SEA.PIC,10,30"}, "MERGE,SUN.PIB,1,1"},
        {true, {"MERGE,SEA.CIC,10,30"}, "MERGE,SEA.CIB,1,1"},
    };
    // SUN has no .CIC file, so the CGA case offers SEA alone. MOON has a .PIB but neither kind of
    // screen file, so it is offered in neither case: a printable file by itself is not enough.
    for (const auto& c : cases) {
        testing::test_machine fresh;
        // Set in both cases, so that neither depends on what the one before it left.
        run().cga_display = c.cga;
        for (auto name : {"SUN.PIC", "SEA.PIC", "SEA.CIC", "MOON.PIB"})
            fresh.write_file(name, "picture 1 1\nattr 7\nchars\nX\n");
        // A name with an extension, a picture without screen file, an empty line.
        fresh.write_file("GEOpic.1", "SUN.PIC\r\nMOON\r\n\r\nSEA\r\n");
        fresh.write_file("BD.PDT", "driver = pcl\n"); // a printer that needs no fonts
        // The first YES answers the question about graphics, the second takes the first picture
        // offered. The loop after it refuses the remaining ones, so the number of replies depends
        // on the display.
        fresh.screen.replies({"YES", "YES"});
        for (std::size_t i = 1; i < c.offered.size(); ++i) fresh.screen.reply("NO8");
        print_study_material("GEO", 1);
        std::vector<std::string> merged, printed;
        // The position tells the two uses of MERGE apart: 10,30 shows a picture for the question,
        // 1,1 puts up the file to be printed.
        for (const auto& command : fresh.screen.commands()) {
            if (command.starts_with("MERGE,") && command.ends_with(",10,30"))
                merged.push_back(command);
            if (command.starts_with("MERGE,") && command.ends_with(",1,1")) printed.push_back(command);
        }
        EXPECT_EQ(merged, c.offered) << "cga " << c.cga;
        EXPECT_EQ(printed, std::vector<std::string>{c.printed}) << "cga " << c.cga;
        EXPECT_TRUE(testing::contains(fresh.screen.commands(), "DISPLAY,TITLE=??? PRINT ???"));
        EXPECT_EQ(fresh.screen.unread(), 0u);
        // The picture is part of the one printout of the study material.
        EXPECT_EQ(fresh.printer.printouts, 1);
        EXPECT_EQ(fresh.printer.job_printouts, std::vector<int>{1});
    }
}

TEST_F(study_guide_printout_test, the_pickers_choose_the_subject_and_lesson_whose_text_is_printed) {
    const struct {
        const char* subject_key;
        const char* lesson_key; // nullptr: the lesson picker never runs
        bool printed;
        const char* current_subject;
    } cases[] = {
        {"RET", "RET", true, "Biology"},
        {"RET", "ESC", false, "Biology"},
        {"ESC", nullptr, false, "Algebra"},
    };
    for (const auto& c : cases) {
        testing::test_machine fresh;
        // Algebra is the current subject at the start, so the cases can tell a subject that was
        // picked from one that was left alone. Leaving the subject picker keeps it, while leaving
        // the lesson picker comes too late: Biology has already become current.
        manager() = manager_state{"Algebra", "ALG", ""};
        fresh.write_file("tqseries.dat", "Algebra,ALG\r\nBiology,BIO\r\n");
        fresh.write_file("BIOles.3", "Cells\r\n");
        fresh.write_file("BIOtxt.3", "Cells are small.\r\n");
        // Has the same lesson number under the other subject's prefix, so printing with the old
        // prefix would give this text.
        fresh.write_file("ALGtxt.3", "Not this one.\r\n");
        testing::answer_picker(fresh.screen, c.subject_key, 2);
        if (c.lesson_key) testing::answer_picker(fresh.screen, c.lesson_key, 1);
        if (c.printed) fresh.screen.reply("NO8");
        print_study_guide();
        // Five line ends of the header, the text indented by four blanks, its own line end and the
        // form feed. Line ends are sent as line feed, then carriage return.
        const std::vector<std::string> expected =
            c.printed ? std::vector<std::string>{"\n\r\n\r\n\r\n\r\n\r    Cells are small.\n\r\f"}
                      : std::vector<std::string>{};
        EXPECT_EQ(fresh.printer.jobs, expected) << c.subject_key << " " << (c.lesson_key ? c.lesson_key : "no lesson picker");
        EXPECT_EQ(manager().subject_name, c.current_subject);
        EXPECT_EQ(fresh.screen.unread(), 0u);
    }
    // The manager state outlives the test, so it is cleared for the tests that run after this one.
    manager() = manager_state{};
}

// The printer is checked before the subject picker opens, so the user makes no choices for a
// printout that cannot start. No replies are queued, and the command list must stay empty.
TEST_F(study_guide_printout_test, a_printer_that_is_not_ready_asks_for_no_subject) {
    m.printer.is_ready = false;
    print_study_guide();
    EXPECT_TRUE(m.screen.commands().empty());
    EXPECT_TRUE(m.printer.jobs.empty());
}

} // namespace
} // namespace tq
