// Serialized tests: the serial number, the ten questions drawn, the test pages and the key.
#include <gtest/gtest.h>

#include "learn/tests/command_checks.h"
#include "learn/tests/screen_script.h"
#include "manager/printouts.h"
#include "manager/tests/printout_fixtures.h"
#include "tests/support/faulty_files.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using testing::expected_printout;
using testing::item_lines;
using testing::lesson_text;
using testing::long_question;

// Twelve test items, three of them must items (3, 7, 11); two practice items that never
// appear. Their answers take 35 draws.
const std::vector<item_lines> fourteen_items = {
    {"1T", "", "What is 2 + 2?", "4", "3", "5", "22", ""},
    {"2T", "", "Name a colour.", "red", "", "", "", ""},
    {"3TX", "", "Is the Seine a river?", "Yes", "No", "", "", ""},
    {"4B", "", "Which is a prime?", "7", "8", "9@Not prime", "", ""},
    {"5T", "", "Which is even?", "6", "", "1@Odd", "", ""},
    {"6B", "Type the answer.", "The capital of France is ...", "Paris|*aris", "", "", "", ""},
    {"7BX", "", long_question, "A", "B", "C", "D", "EIFFEL"},
    {"8T", "", "3 x 3?", "9", "6", "", "", ""},
    {"9T", "", "10 - 4?", "6", "5", "4", "", ""},
    {"10T", "", "Square root of 16?", "4", "2", "8", "16", ""},
    {"11TX", "Choose one.", "Largest ocean?", "Pacific", "Atlantic", "Indian", "Arctic", ""},
    {"12B", "", "Frozen water is called?", "ice", "", "", "", ""},
    {"13P", "", "Practice only?", "p", "q", "", "", ""},
    {"14PX", "", "Practice and must?", "p", "q", "", "", ""},
};
// Equals the number of filled answers in all fourteen items: 4+1+2+3+2+1+4+2+3+4+4+1 = 31 for the
// test items and 2+2 for the practice items. Adding or removing an answer above changes this
// number, because the scripted draws must be used up exactly.
constexpr int answer_draws = 35;

// Starts without a lesson or a serial.dat, so each test decides which of them exist before it
// calls print_serialized_test.
class serialized_test_test : public ::testing::Test {
protected:
    testing::test_machine m;

    // Writes GEOles.1, while the tests ask for GEOLES.1: the lesson must be found whatever the
    // case of its name.
    void write_lesson(const std::vector<item_lines>& items) {
        m.write_file("GEOles.1", lesson_text("Capitals and more", "Pick the best answer.", items));
    }
};

TEST_F(serialized_test_test, the_paper_and_its_key_follow_the_draws_in_their_order) {
    // Every answer order draws 0 (the correct answer first, the rest from the end); then the
    // shuffles of the optional items and of the ten questions draw 32767 (last first).
    write_lesson(fourteen_items);
    // The stored number is the last one used, so this paper and its key carry 58.
    m.write_file("serial.dat", "57\r\n\r");
    for (int i = 0; i < answer_draws; ++i) m.random.values.push_back(0);
    // Nine optional items (twelve test items less three must items) and ten chosen questions take
    // one draw each: 9 + 10 = 19.
    for (int i = 0; i < 19; ++i) m.random.values.push_back(32767);
    print_serialized_test("Geography", "GEOLES.1");
    ASSERT_EQ(m.printer.jobs.size(), 1u);
    EXPECT_EQ(m.printer.jobs[0], expected_printout("serialized_test.prn"));
    // An empty list proves that no scripted draw was left over. A change that draws less often, or
    // skips the practice items, is noticed here even if the paper looks right.
    EXPECT_TRUE(m.random.values.empty());
    EXPECT_EQ(m.screen.commands(),
              testing::seq({"OPTION,EFFECT,INVISIBLE", "OPEN,PRNTMESS.IMG,9,9",
                            "OPTION,EFFECT,VISIBLE", "CLOSE"}));
}

// The items of each printed question, read back from the answer key.
std::vector<std::string> key_answers(const std::string& printout) {
    // The search starts at the key because the test pages number their questions as well.
    const auto key = printout.find("ANSWER KEY");
    std::vector<std::string> answers;
    for (int q = 1; q <= 10; ++q) {
        // Numbers are right-aligned, so one blank fewer stands before 10. The mark is nine
        // characters long either way.
        const std::string mark = (q < 10 ? "     " : "    ") + std::to_string(q) + ".  ";
        const auto at = printout.find(mark, key);
        // Takes the text from the mark to the line feed: "     3.  Yes\n\r" gives "Yes". An answer
        // that goes on over a second line in the key is returned with its first line alone.
        answers.push_back(printout.substr(at + mark.size(),
                                          printout.find('\n', at) - at - mark.size()));
    }
    return answers;
}

TEST_F(serialized_test_test, every_must_item_is_on_every_test_and_no_practice_item_ever) {
    write_lesson(fourteen_items);
    // Several seeds give several selections. The jobs pile up on the one machine, so back() below
    // is the paper of the current seed.
    for (unsigned seed : {1u, 7u, 2026u, 65535u}) {
        m.random.seed(seed);
        print_serialized_test("Geography", "GEOLES.1");
        const auto answers = key_answers(m.printer.jobs.back());
        // These are the right answers of items 3, 7 and 11, and no other item shares them. A count
        // of exactly 1 rules out both a missing must item and one drawn twice.
        for (const char* must : {"Yes", "A", "Pacific"})
            EXPECT_EQ(std::count(answers.begin(), answers.end(), must), 1) << must << " " << seed;
        // Both practice items have "p" as their right answer, so one count covers them, including
        // item 14, whose X must not bring it onto the test.
        EXPECT_EQ(std::count(answers.begin(), answers.end(), "p"), 0) << seed;
    }
}

TEST_F(serialized_test_test, the_serial_number_counts_from_100_to_999_and_starts_again) {
    // A stored number below 999 goes up by one, even when it is under 100: 57 gives 58. From 999
    // on, for a negative number, and for an empty or absent file, counting starts at 100. Text
    // without a number counts as 0 and gives 1.
    const struct {
        const char* stored; // nullptr: no file
        int serial;
    } cases[] = {{nullptr, 100}, {"57\r\n\r", 58}, {"998\r\n", 999}, {"999\r\n\r", 100},
                 {"4000\r\n\r", 100}, {"-5\r\n\r", 100}, {"", 100}, {"x\r\n", 1}};
    write_lesson(fourteen_items);
    for (const auto& c : cases) {
        m.printer.jobs.clear();
        // Removes the number kept by the previous case; otherwise the nullptr case would find a
        // file.
        std::filesystem::remove(m.folder() / "serial.dat");
        if (c.stored) m.write_file("serial.dat", c.stored);
        print_serialized_test("Geography", "GEOLES.1");
        const std::string number = std::to_string(c.serial);
        // The file is written back with the same ending whichever way it was read: "998\r\n"
        // becomes "999\r\n\r".
        EXPECT_EQ(m.read_file("serial.dat"), number + "\r\n\r") << (c.stored ? c.stored : "none");
        ASSERT_EQ(m.printer.jobs.size(), 1u);
        EXPECT_NE(m.printer.jobs[0].find("TEST (SN " + number + ")\n\r"), std::string::npos);
        // Test and key must show the same number, for that is what matches a paper to its key.
        EXPECT_NE(m.printer.jobs[0].find("ANSWER KEY for test serial #" + number + "\n\r"),
                  std::string::npos);
    }
}

TEST_F(serialized_test_test, a_printer_that_is_not_ready_leaves_the_serial_number_unused) {
    write_lesson(fourteen_items);
    m.write_file("serial.dat", "57\r\n\r");
    m.printer.is_ready = false;
    print_serialized_test("Geography", "GEOLES.1");
    // The printer is asked before the number is taken, so 57 stays the last one used.
    EXPECT_EQ(m.read_file("serial.dat"), "57\r\n\r");
    EXPECT_TRUE(m.printer.jobs.empty());
    EXPECT_TRUE(m.printer.current.empty());
    EXPECT_TRUE(m.screen.commands().empty());
}

TEST_F(serialized_test_test, a_missing_lesson_uses_up_the_serial_number_and_prints_nothing) {
    print_serialized_test("Geography", "GEOLES.1");
    // The number is taken before the lesson is read, so it is spent although no paper follows. The
    // exact command list below also shows that no message box opens.
    EXPECT_EQ(m.read_file("serial.dat"), "100\r\n\r");
    EXPECT_TRUE(m.printer.jobs.empty());
    EXPECT_EQ(m.screen.commands(),
              testing::seq({"OPTION,EFFECT,INVISIBLE", "OPEN,PRNTMESS.IMG,9,9",
                            "OPTION,EFFECT,VISIBLE", "CLOSE"}));
}

// The lines of the message box shown, joined by spaces.
std::string message_text(const std::vector<std::string>& commands) {
    // Joins what stands after the first "=" of each message line, so the expected sentences do not
    // depend on where the box breaks its lines. "DISPLAY,MESSAGE,1=no test" and
    // "DISPLAY,MESSAGE,2=was printed." give "no test was printed."
    std::string text;
    for (const std::string& c : commands) {
        if (!c.starts_with("DISPLAY,MESSAGE,")) continue;
        if (!text.empty()) text += ' ';
        text += c.substr(c.find('=') + 1);
    }
    return text;
}

TEST_F(serialized_test_test, a_lesson_that_cannot_make_a_test_prints_none_and_says_why) {
    // Changes a copy, so each case differs from the full lesson in one respect.
    auto items_with = [](auto change) {
        std::vector<item_lines> items = fourteen_items;
        change(items);
        return items;
    };
    // Erasing the first three items leaves test items 4 to 12, which is nine. The two practice
    // items are still there and must not make up the missing one.
    const struct {
        const char* what;
        std::vector<item_lines> items;
        const char* message;
    } cases[] = {
        {"nine test items", items_with([](auto& i) { i.erase(i.begin(), i.begin() + 3); }),
         "This lesson has fewer than ten TEST questions, so no test can be printed."},
        {"eleven must items",
         items_with([](auto& i) {
             // Marks items 1 to 11, all of them test items. Those that had an X get a second one
             // and still count once, which makes eleven must items for ten places.
             for (int k = 0; k < 11; ++k) i[static_cast<std::size_t>(k)].code += "X";
         }),
         "More than ten items are marked X for every test, but a test holds only ten."},
        {"an empty answer A",
         items_with([](auto& i) { i[7].answer_a = ""; }),
         "Item 8 has no right answer, so no answer key can be printed."},
    };
    for (const auto& c : cases) {
        testing::test_machine fresh;
        fresh.write_file("GEOles.1", lesson_text("T", "P", c.items));
        fresh.screen.reply("AOK");
        print_serialized_test("Geography", "GEOLES.1");
        EXPECT_TRUE(fresh.printer.jobs.empty()) << c.what;
        // As with a missing lesson, the number is already spent when the lesson is refused.
        EXPECT_EQ(fresh.read_file("serial.dat"), "100\r\n\r") << c.what;
        const auto& commands = fresh.screen.commands();
        // The notice has to be closed before the message box opens.
        EXPECT_TRUE(testing::sent_in_order(commands, {"OPEN,PRNTMESS.IMG,9,9", "CLOSE",
                                                      "DISPLAY,TITLE=NO TEST PRINTED"}))
            << c.what;
        EXPECT_EQ(message_text(commands), c.message) << c.what;
        EXPECT_EQ(fresh.screen.unread(), 0u) << c.what;
    }
}

TEST_F(serialized_test_test, the_serial_number_is_read_and_written_under_the_folder_lock) {
    write_lesson(fourteen_items);
    m.write_file("serial.dat", "57\r\n\r");
    // Wrapped after the set-up, when the lesson and the stored number are in place. Reading and
    // writing belong under the lock because two runs that both read 57 would both print 58.
    testing::faulty_files& files = testing::wrap_files();
    print_serialized_test("Geography", "GEOLES.1");
    EXPECT_TRUE(files.only_under_lock("serial.dat"));
    EXPECT_EQ(m.read_file("serial.dat"), "58\r\n\r");
}

TEST_F(serialized_test_test, a_serial_number_that_cannot_be_kept_prints_no_test) {
    // Two papers under one number would share a key that fits only one of them.
    const struct {
        bool lock_fails;
        const char* message;
    } cases[] = {
        {false, "The serial number could not be written to serial.dat, so no test was printed."},
        {true, "No test was printed: the folder is busy."},
    };
    for (const auto& c : cases) {
        testing::test_machine fresh;
        fresh.write_file("GEOles.1", lesson_text("T", "P", fourteen_items));
        fresh.write_file("serial.dat", "57\r\n\r");
        testing::faulty_files& files = testing::wrap_files();
        // The text of a failed lock is repeated in the message shown, while a failed replace is
        // reported with the name serial.dat.
        if (c.lock_fails) files.lock_problem = "the folder is busy";
        else files.failing_replace.insert("serial.dat");
        fresh.screen.reply("AOK");
        print_serialized_test("Geography", "GEOLES.1");
        EXPECT_TRUE(fresh.printer.jobs.empty()) << c.message;
        // The old number must survive either failure, so the next successful run can still use 58.
        EXPECT_EQ(fresh.read_file("serial.dat"), "57\r\n\r") << c.message;
        EXPECT_TRUE(testing::sent_in_order(fresh.screen.commands(),
                                           {"OPEN,PRNTMESS.IMG,9,9", "CLOSE",
                                            "DISPLAY,TITLE=NO TEST PRINTED"}));
        EXPECT_EQ(message_text(fresh.screen.commands()), c.message);
        EXPECT_EQ(fresh.screen.unread(), 0u);
    }
}

TEST_F(serialized_test_test, a_choice_shows_the_first_accepted_answer_and_the_key_all_of_them) {
    // Ten equal items are just enough for a test, so whatever the draws are, each question shows
    // the same answers.
    std::vector<item_lines> items(10, {"T", "", "Capital of France?", "Paris|*aris", "Lyon", "",
                                       "", ""});
    write_lesson(items);
    print_serialized_test("Geography", "GEOLES.1");
    const std::string& printout = m.printer.jobs.at(0);
    // Cuts off the key, so the bar between accepted answers is looked for in the test pages alone.
    const std::string test = printout.substr(0, printout.find("ANSWER KEY"));
    EXPECT_EQ(test.find('|'), std::string::npos);
    EXPECT_NE(test.find(".  Paris\n\r"), std::string::npos);
    // In the key "Paris|*aris" takes two lines: the first accepted answer, then the pattern put
    // into words. As the tenth answer it is followed by the end of the page.
    EXPECT_NE(printout.find("    10.  Paris\n\r         any with `aris'\n\r\n\r\f"),
              std::string::npos);
}

TEST_F(serialized_test_test, an_empty_answer_of_a_practice_item_does_not_stop_the_test) {
    std::vector<item_lines> items = fourteen_items;
    // Index 12 is item 13P. The same gap in test item 8 refuses the whole test, but this item
    // can't be drawn and needs no answer in the key.
    items[12].answer_a = "";
    write_lesson(items);
    print_serialized_test("Geography", "GEOLES.1");
    EXPECT_EQ(m.printer.jobs.size(), 1u);
}

} // namespace
} // namespace tq
