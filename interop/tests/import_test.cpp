// tqimport's work on a course folder: the fixtures as teachers write them, compared byte for
// byte with the lesson files expected, the refusals with their lines, and what is never
// overwritten.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "data/lesson_file.h"
#include "interop/gift_reader.h"
#include "interop/gift_writer.h"
#include "interop/import_lesson.h"
#include "tests/support/faulty_files.h"
#include "tests/support/file_contents.h"
#include "tests/support/test_machine.h"

namespace tq::interop {
namespace {

// Drives import_questions from the text of a bank to the lesson file in a course folder, then
// compares files, messages and status with what is expected. The test class sets up a course on a
// test_machine and clears both streams before each import, so messages always belong to the latest
// one. The tests cover both bank formats, the way from a lesson back to GIFT, requests that must
// leave the folder unchanged, and the folder lock. The guess of a bank's format is tested last and
// needs no folder.
std::string fixture(const std::string& name) {
    return testing::file_contents(std::string(TQ_INTEROP_FIXTURES) + "/" + name);
}

class import : public ::testing::Test {
protected:
    void SetUp() override {
        machine.write_file("tqseries.dat", "World Geography,GEO\r\nEurope,Eur\r\n");
    }
    int run(const std::string& text, import_request request) {
        out.str("");
        err.str("");
        return import_questions(text, request, out, err);
    }
    // The lesson a fixture becomes as lesson 1 of GEO; what it said stays in `err`.
    lesson_file_contents imported(const std::string& name) {
        import_request request;
        request.file_name = name;
        request.subject = "GEO";
        request.lesson = 1;
        request.replace = true;
        EXPECT_EQ(run(fixture(name), request), 0) << err.str();
        return read_lesson_file("GEOles.1").value_or(lesson_file_contents{});
    }
    testing::test_machine machine;
    std::ostringstream out, err;
};

TEST_F(import, a_gift_bank_becomes_the_expected_lesson_and_names_what_it_left_out) {
    import_request request;
    request.file_name = "capitals.gift";
    request.subject = "eur"; // the subject list's spelling is used
    ASSERT_EQ(run(fixture("capitals.gift"), request), 0) << err.str();
    EXPECT_EQ(machine.read_file("Eurles.1"), fixture("capitals.gift.lesson"));
    // Refused questions do not make the import fail. Those the reader refuses and the one
    // make_lesson_items refuses for its 5 choices form one list in line order: six entries, which
    // leaves 12 of 18.
    EXPECT_EQ(err.str(),
              "capitals.gift:6: no answer block: a description, not a question\n"
              "capitals.gift:50: matching question\n"
              "capitals.gift:56: 5 choices: a lesson item holds four\n"
              "capitals.gift:58: numeric question with a range or tolerance\n"
              "capitals.gift:60: essay question: no answer to check\n"
              "capitals.gift:62: partial credit for an answer\n");
    EXPECT_EQ(out.str(), "Lesson 1 of Eur (Eurles.1), \"Capitals of Europe\": 12 of 18 questions; "
                         "the others are listed above\n");
}

// Standard error is unbuffered, so each piece written to it is a write of its own: the refusals
// of a large bank go to it together, in order, and not a piece or a line at a time.
TEST_F(import, the_refusals_go_out_in_one_write) {
    struct write_log : std::streambuf {
        std::vector<std::string> writes;
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            writes.emplace_back(s, static_cast<std::size_t>(n));
            return n;
        }
        int_type overflow(int_type c) override {
            if (!traits_type::eq_int_type(c, traits_type::eof()))
                writes.emplace_back(1, traits_type::to_char_type(c));
            return c;
        }
    } log;
    std::ostream unbuffered(&log);
    import_request request;
    request.file_name = "capitals.gift";
    request.subject = "eur";
    ASSERT_EQ(import_questions(fixture("capitals.gift"), request, out, unbuffered), 0);
    ASSERT_FALSE(log.writes.empty());
    EXPECT_EQ(log.writes.front(), "capitals.gift:6: no answer block: a description, not a question\n"
                                  "capitals.gift:50: matching question\n"
                                  "capitals.gift:56: 5 choices: a lesson item holds four\n"
                                  "capitals.gift:58: numeric question with a range or tolerance\n"
                                  "capitals.gift:60: essay question: no answer to check\n"
                                  "capitals.gift:62: partial credit for an answer\n");
    EXPECT_EQ(log.writes.size(), 1u);
}

TEST_F(import, an_aiken_bank_with_its_title_and_description_becomes_the_expected_lesson) {
    // The file is spelled with "EUR" and the subject with "Eur", so lesson 4 is found only if case
    // is ignored; otherwise the new lesson would not become number 5.
    machine.write_file("EURles.4", "Old\r\n");
    machine.write_file("Euridx.dat", "4,Old\r\n");
    import_request request;
    request.file_name = "capitals.aiken";
    request.subject = "Eur";
    request.title = "European capitals";
    request.description = "Ten capitals, for Year 7";
    ASSERT_EQ(run(fixture("capitals.aiken"), request), 0) << err.str();
    // One above the highest lesson; the catalogue goes, to be rebuilt with the new lesson.
    EXPECT_EQ(machine.read_file("Eurles.5"), fixture("capitals.aiken.lesson"));
    EXPECT_EQ(machine.read_file("EURles.4"), "Old\r\n");
    EXPECT_FALSE(machine.has_file("Euridx.dat"));
    EXPECT_EQ(err.str(),
              "capitals.aiken:20: 5 choices: a lesson item holds four\n"
              "capitals.aiken:28: \"ANSWER: C\" names no choice\n"
              "capitals.aiken:33: no \"ANSWER:\" line after the choices\n");
}

TEST_F(import, a_gift_lesson_written_back_is_the_expected_gift) {
    const lesson_file_contents first = imported("capitals.gift");
    const std::string gift = write_gift(first, "GEOles.1");
    EXPECT_EQ(gift, fixture("capitals.exported.gift"));
    // Every question the lesson held comes back from its GIFT, with the lesson's header.
    const question_bank again = read_gift(gift);
    EXPECT_TRUE(again.refused.empty());
    EXPECT_EQ(again.category, "Capitals of Europe");
    EXPECT_EQ(again.title, "Capitals of Europe");
    EXPECT_EQ(again.description, "Questions from capitals.gift");
    ASSERT_EQ(again.questions.size(), first.items.size());
    EXPECT_EQ(again.questions[0].use, "1B");
    EXPECT_EQ(again.questions[0].prompt, "Choose the best answer.");
}

// Import, export, import again: the same lesson file, byte for byte, whatever wrote the
// lesson first: banks as teachers write them (mixed types, feedback, accents, letters code
// page 437 lacks, true and false as Aiken choices) and the demo course's lessons, which the
// lesson editor wrote (test and practice items, must flags, pictures, prompts of their own).
TEST_F(import, export_and_import_again_give_back_the_same_lesson_file) {
    const struct {
        std::string source; // a fixture to import, or a demo lesson file
        bool demo;
    } cases[] = {
        {"capitals.gift", false}, {"capitals.aiken", false}, {"world.gift", false},
        {"GEOles.1", true},       {"GEOles.2", true},        {"SCIles.1", true},
        {"SCIles.2", true},       {"MATHles.1", true},       {"MATHles.2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        if (c.demo)
            machine.write_file("GEOles.1", testing::file_contents(std::string(TQ_SOURCE_DIR) + "/course/" + c.source));
        else
            imported(c.source);
        const auto first = read_lesson_file("GEOles.1");
        ASSERT_TRUE(first);
        import_request again;
        again.file_name = "back.gift";
        again.subject = "GEO";
        again.lesson = 2;
        again.replace = true;
        ASSERT_EQ(run(write_gift(*first, "GEOles.1"), again), 0) << err.str();
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(machine.read_file("GEOles.2"), machine.read_file("GEOles.1"));
    }
}

TEST_F(import, a_true_false_aiken_question_is_a_true_false_item) {
    const lesson_file_item portugal = imported("capitals.aiken").items.back();
    EXPECT_EQ(portugal.question, "The capital of Portugal is Porto.");
    EXPECT_EQ(portugal.prompt, "Is this true or false?");
    EXPECT_EQ(portugal.answers, "False");
    EXPECT_EQ(portugal.wrong[0].answer, "True");
}

// A letter outside code page 437 costs no question: the text is written without its marks
// and named with its line; only an alternative with no spelling at all is left out.
TEST_F(import, letters_code_page_437_lacks_are_written_without_their_marks) {
    const lesson_file_contents lesson = imported("world.gift");
    EXPECT_EQ(err.str(),
              "world.gift:4: S\u00E3o Paulo written as Sao Paulo\n"
              "world.gift:6: T\u014Dky\u014D written as Tokyo\n"
              "world.gift:6: the answer \u6771\u4EAC left out: it has no spelling in the lesson's character set\n"
              "world.gift:12: a remark longer than 54 characters\n"
              "world.gift:18: \u0141\u00F3d\u017A is a city in which country? written as L\u00F3dz"
              " is a city in which country?\n"
              "world.gift:24: \u00DEingvellir, Iceland's old parliament site, is near Reykjav\u00EDk. written as"
              " Thingvellir, Iceland's old parliament site, is near Reykjav\u00EDk.\n"
              "world.gift:33: the character \"\U0001F600\" in a choice is not in the lesson's character set\n"
              "world.gift:42: \u0130stanbul lies on two continents. written as Istanbul lies on two continents.\n"
              "world.gift:46: K\u00F8benhavn written as Kobenhavn\n"
              "world.gift:52: H\u00E0 N\u1ED9i written as H\u00E0 Noi\n"
              "world.gift:52: Name the capital of Vi\u1EC7t Nam. written as Name the capital of Viet Nam.\n");
    ASSERT_EQ(lesson.items.size(), 10u);
    EXPECT_EQ(lesson.items[0].answers, "Sao Paulo");
    EXPECT_EQ(lesson.items[1].answers, "Tokyo");
    EXPECT_EQ(lesson.items.back().answers, "H\x85 Noi|Hanoi|Ha Noi");
}

TEST_F(import, writes_nothing_it_should_not) {
    const std::string ten = [] {
        std::string s;
        for (int i = 1; i <= 10; ++i) s += "Q" + std::to_string(i) + "? {=a ~b}\n\n";
        return s;
    }();
    machine.write_file("GEOles.3", "Keep\r\n");
    const struct {
        std::string text, subject;
        std::optional<int> lesson;
        bool replace;
        std::optional<std::string> title;
        int status;
        std::string error;
    } cases[] = {
        {ten, "MATH", std::nullopt, false, std::nullopt, 1, "no subject with the prefix \"MATH\""},
        {ten, "GEO", 3, false, std::nullopt, 1, "give --replace to replace it"},
        {ten.substr(0, ten.rfind("Q10")), "GEO", std::nullopt, false, std::nullopt, 1,
         "9 of 9 questions can be lesson items; a lesson needs at least 10"},
        {ten, "GEO", std::nullopt, false, std::string(35, 't'), 1,
         "the title is longer than 34 characters"},
        {ten, "GEO", std::nullopt, false, "\u6771", 1, "the title holds \"\u6771\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        import_request request;
        request.file_name = "bank.gift";
        request.subject = c.subject;
        request.lesson = c.lesson;
        request.replace = c.replace;
        request.title = c.title;
        EXPECT_EQ(run(c.text, request), c.status);
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        EXPECT_EQ(machine.read_file("GEOles.3"), "Keep\r\n");
        EXPECT_FALSE(machine.has_file("GEOles.4"));
    }
    import_request check;
    check.file_name = "bank.gift";
    check.subject = "GEO";
    check.check_only = true;
    EXPECT_EQ(run(ten, check), 0);
    EXPECT_EQ(out.str(), "10 of 10 questions would become lesson 4 of GEO (GEOles.4)\n");
    EXPECT_FALSE(machine.has_file("GEOles.4"));
    check.check_only = false;
    check.lesson = 3;
    check.replace = true;
    EXPECT_EQ(run(ten, check), 0) << err.str();
    EXPECT_NE(machine.read_file("GEOles.3"), "Keep\r\n");
    // The title a bank gives itself: its category's last part, else its file name, cut to
    // fit at a word.
    EXPECT_TRUE(machine.read_file("GEOles.3").starts_with("bank\r\nQuestions from bank.gift\r\n"));
    check.file_name = "dir/x.gift";
    check.lesson = 5;
    EXPECT_EQ(run("$CATEGORY: $course$/A rather long category name of many words/$system$\n" + ten, check), 0);
    EXPECT_TRUE(machine.read_file("GEOles.5").starts_with("A rather long category name of\r\nQuestions from x.gift\r\n"));
}

// The number is chosen and the lesson written under the course folder lock, so that an
// import and the manager never take the same lesson number; without the lock nothing is written.
TEST_F(import, chooses_its_number_and_writes_under_the_course_folder_lock) {
    std::string ten;
    for (int i = 1; i <= 10; ++i) ten += "Q" + std::to_string(i) + "? {=a ~b}\n\n";
    machine.write_file("GEOidx.dat", "1,Old\r\n");
    testing::faulty_files& files = testing::wrap_files();
    import_request request;
    request.file_name = "bank.gift";
    request.subject = "GEO";
    // As long as this text is set, taking the lock fails, and the text has to reach the user.
    files.lock_problem = "the course folder is locked by another program";
    EXPECT_EQ(run(ten, request), 1);
    EXPECT_NE(err.str().find("locked by another program"), std::string::npos) << err.str();
    EXPECT_FALSE(machine.has_file("GEOles.1"));
    // The catalogue must survive too: removing it before the lock is held would change the folder
    // for an import that never happens.
    EXPECT_TRUE(machine.has_file("GEOidx.dat"));
    files.lock_problem.clear();
    ASSERT_EQ(run(ten, request), 0) << err.str();
    EXPECT_TRUE(machine.has_file("GEOles.1"));
    // Both changes are checked, the new lesson and the removal of the catalogue, each under its
    // name in lower case.
    EXPECT_TRUE(files.only_under_lock("geoles.1"));
    EXPECT_TRUE(files.only_under_lock("remove geoidx.dat"));
}

TEST(import_format, is_aiken_only_with_answer_lines_and_no_braces) {
    EXPECT_EQ(guess_format("Q?\nA. a\nANSWER: A\n"), bank_format::aiken);
    // A brace decides for GIFT even beside an "ANSWER:" line, and GIFT is also the choice when
    // neither is found.
    EXPECT_EQ(guess_format("Q? {=a}\nANSWER: A\n"), bank_format::gift);
    EXPECT_EQ(guess_format("Q?\nA. a\n"), bank_format::gift);
}

} // namespace
} // namespace tq::interop
