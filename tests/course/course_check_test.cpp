// Checks the shipped demo course: every lesson usable in both modes, every picture a lesson or
// study text names present in all four forms, every puzzle within the game's limits, and a help
// section for every help topic the programs ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "data/lesson_catalogue.h"
#include "data/lesson_file.h"
#include "data/puzzle_file.h"
#include "data/study_files.h"
#include "data/subjects.h"
#include "platform/machine.h"
#include "tests/support/file_contents.h"
#include "tests/support/test_machine.h"
#include "text/text_utils.h"

namespace fs = std::filesystem;

namespace {

// TQ_SOURCE_DIR is a macro from the build, so the path does not depend on the directory the tests
// are started in.
const fs::path course_dir = fs::path(TQ_SOURCE_DIR) / "course";

// Each test gets its own fixture, and with it a fresh copy of the course in the machine's folder.
// The tq functions are then run on that copy, not on the source tree.
class demo_course : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy is flat: copy_file throws on a subdirectory or on a name already present, so
        // the course folder must hold plain files only.
        for (const auto& entry : fs::directory_iterator(course_dir))
            fs::copy_file(entry.path(), machine.folder() / entry.path().filename());
    }

    // Every subject prefix of the subject list with its lesson numbers.
    std::vector<std::pair<std::string, std::vector<int>>> lessons() {
        std::vector<std::pair<std::string, std::vector<int>>> result;
        auto rows = tq::read_subject_rows();
        // An unreadable subject list gives an empty result. Loops over lessons() then check
        // nothing, and it is the count of three subjects in the first test that fails.
        if (!rows) return result;
        for (std::size_t i = 1; i < rows->size(); ++i) {
            auto prefix = tq::subject_prefix((*rows)[i]);
            if (!prefix) continue;
            tq::lesson_catalogue catalogue = tq::load_lesson_catalogue(*prefix, 100);
            // Element 0 of the numbers is skipped, so the vector must hold at least that one
            // element or begin() + 1 would pass its end.
            result.emplace_back(*prefix, std::vector<int>(catalogue.numbers.begin() + 1,
                                                          catalogue.numbers.end()));
        }
        return result;
    }

    // The base comes without an extension; the first missing form ends the search.
    bool has_all_picture_forms(const std::string& base) {
        for (const char* ext : {".PIC", ".PIB", ".CIC", ".CIB"})
            if (!tq::files().exists(base + ext)) return false;
        return true;
    }

    tq::testing::test_machine machine;
};

TEST_F(demo_course, has_three_subjects_of_at_least_two_lessons) {
    auto subjects = lessons();
    ASSERT_GE(subjects.size(), 3u);
    for (const auto& [prefix, numbers] : subjects)
        EXPECT_GE(numbers.size(), 2u) << prefix;
}

TEST_F(demo_course, every_lesson_loads_in_both_modes_on_both_displays) {
    auto subjects = lessons();
    // Cleared after lessons() has run, so that the final check sees only what loading the lessons
    // wrote to the screen.
    machine.screen.clear_record();
    for (bool cga : {false, true}) {
        for (const auto& [prefix, numbers] : subjects) {
            for (int number : numbers) {
                std::string file = prefix + "LES." + std::to_string(number);
                for (auto mode : {tq::lesson_mode::practice, tq::lesson_mode::test}) {
                    auto lesson = tq::load_lesson(file, mode, cga).lesson;
                    ASSERT_TRUE(lesson) << file;
                    EXPECT_GE(lesson->items.size(), 12u) << file;
                    EXPECT_LE(lesson->items.size(), 30u) << file;
                    for (const auto& item : lesson->items) {
                        // A bare extension has no file name before it, so there is no picture to
                        // look for; which extension it is follows the display.
                        if (item.picture == (cga ? ".cic" : ".pic")) continue;
                        EXPECT_TRUE(tq::files().exists(item.picture)) << file << ' ' << item.picture;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(machine.screen.commands().empty()) << "a lesson showed a message";
}

TEST_F(demo_course, study_marks_name_pictures_that_exist) {
    for (const auto& [prefix, numbers] : lessons()) {
        for (int number : numbers) {
            auto text = tq::read_study_text(tq::study_text_file_name(prefix, number));
            ASSERT_TRUE(text) << prefix << number;
            auto pictures = tq::read_study_pictures(tq::study_picture_file_name(prefix, number));
            // Marks count from 1 and slot 0 is never used, so one usable picture needs a size of
            // at least 2.
            ASSERT_GT(pictures.size(), 1u) << prefix << number;
            const std::regex mark(R"(\[(\d+)\])");
            int marks = 0;
            for (std::size_t i = 1; i < text->size(); ++i) {
                const std::string& line = (*text)[i];
                EXPECT_LE(line.size(), 76u) << line;
                // The default-constructed iterator `end` marks the end of the matches, so a line
                // may carry several marks.
                for (std::sregex_iterator m(line.begin(), line.end(), mark), end; m != end; ++m) {
                    std::size_t n = std::stoul((*m)[1]);
                    // These two must stop the test, because n indexes pictures below. With a size
                    // of 4, [1] to [3] pass while [0] and [4] end the test.
                    ASSERT_GE(n, 1u) << line;
                    ASSERT_LT(n, pictures.size()) << line;
                    EXPECT_TRUE(has_all_picture_forms(pictures[n])) << pictures[n];
                    ++marks;
                }
            }
            EXPECT_GT(marks, 0) << prefix << number;
        }
    }
}

TEST_F(demo_course, puzzles_keep_the_limits_of_the_game) {
    for (const auto& [prefix, numbers] : lessons()) {
        std::string file = tq::puzzle_file_name(prefix);
        auto count = tq::count_puzzles(file);
        ASSERT_TRUE(count) << file;
        EXPECT_GE(*count, 15) << file;
        // Puzzles are numbered from 1 up to and including the count.
        for (int n = 1; n <= *count; ++n) {
            auto p = tq::read_puzzle(file, n);
            ASSERT_TRUE(p);
            EXPECT_LE(p->clue.size(), 61u) << p->clue;
            EXPECT_LE(p->phrase.size(), 70u) << p->phrase;
            EXPECT_FALSE(p->phrase.empty()) << file << ' ' << n;
            // The length limit alone does not ensure this: three words of 20 letters make 62
            // characters, yet no two of them fit in 36 columns.
            EXPECT_LE(tq::wrap_text(p->phrase, 36).size(), 2u) << p->phrase;
            for (char c : p->phrase) EXPECT_FALSE(c >= 'a' && c <= 'z') << p->phrase;
        }
    }
}

TEST(demo_course_help, every_topic_the_programs_ask_for_has_a_section) {
    std::set<std::string> sections;
    std::ifstream help(course_dir / "tqhelp.txt");
    for (std::string line; std::getline(help, line);) {
        // A file with CRLF line ends leaves the '\r' on the line, and the section name would then
        // match no topic.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '~') sections.insert(line.substr(1));
    }
    // Topics are the "*.hlp" literals of the programs' sources.
    const std::regex topic("\"([a-z]+\\.hlp)\"");
    std::set<std::string> topics;
    for (const char* folder : {"common", "learn", "manager"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(TQ_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".cpp" ||
                entry.path().parent_path().filename() == "tests")
                continue;
            // Kept in a named string because the regex iterators point into it for the whole loop.
            const std::string s = tq::testing::file_contents(entry.path());
            for (std::sregex_iterator m(s.begin(), s.end(), topic), end; m != end; ++m)
                topics.insert((*m)[1]);
        }
    }
    // Without this, a wrong folder or pattern that finds no topics would let the test pass with
    // nothing compared.
    EXPECT_FALSE(topics.empty());
    // The check runs one way: a section that no source names is allowed.
    for (const auto& t : topics) EXPECT_TRUE(sections.count(t)) << "no help section for " << t;
}

} // namespace
