// Bad files never crash or hang a reader, and a short or broken lesson is "no lesson".
#include <gtest/gtest.h>

#include "data/lesson_file.h"
#include "data/player_file.h"
#include "data/puzzle_file.h"
#include "data/roster.h"
#include "data/tests/data_fixtures.h"
#include "data/tests/hostile_files.h"

namespace tq {
namespace {

// Feeds malformed bytes to the course data readers and checks what comes back at three levels. The
// first test sends each table entry through read_everything and asserts nothing about results, so
// it fails on a crash or hang. The second narrows to load_lesson, which must return no lesson for
// a file it cannot use. The third goes through the player index and fixes how badly formed numbers
// are read and where their rows end up in the roster.
std::string repeated(std::string_view line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line;
    return s;
}

TEST(hostile_files, every_reader_survives) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"only line ends", repeated("\r\n", 50)},
        {"lone carriage returns", repeated("\r", 500)},
        {"NUL bytes", std::string(300, '\0')},
        {"one huge line", std::string(100000, 'A')},
        {"huge line of commas", std::string(20000, ',')},
        {"count above 30", testing::lesson_text("T", testing::items_of(40, "B"), "999")},
        {"negative count", testing::lesson_text("T", {}, "-5")},
        {"non-numeric count", testing::lesson_text("T", testing::items_of(12, "B"), "twelve")},
        {"huge count", testing::lesson_text("T", testing::items_of(11, "B"), "99999999999999999999")},
        {"early end", testing::lesson_text("T", testing::items_of(12, "B")).substr(0, 400)},
        {"bars and ats", repeated("|@|@.,@|\r\n", 400)},
        {"clue lines only", repeated("@\r\n", 300)},
        {"marked saved line", "#99999999,1,1:abc\r\n"},
        {"high bytes", repeated("\xff\xfe\x80\x01,\x1a\r\n", 100)},
        {"score-like", repeated("ALG,1,x,y,z,w,v,u,t\r\n", 50)},
        {"index-like", repeated("-7,\0name\r\n99999999999,x\r\n", 60)},
    };
    // The machine is made anew for each entry because read_everything writes files and adds a
    // score; leftovers from one entry would otherwise feed the next. SCOPED_TRACE puts the entry's
    // name on any failure reported inside.
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        testing::test_machine m;
        testing::read_everything(m, bytes);
    }
}

TEST(hostile_files, broken_lessons_are_no_lesson) {
    // The early end case cuts at 400 bytes: the four heading lines take 20 and an item of this
    // shape 55, so six items are whole and the seventh is cut short, too few for the ten questions
    // a lesson needs.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"NUL bytes", std::string(300, '\0')},
        {"negative count", testing::lesson_text("T", testing::items_of(12, "B"), "-5")},
        {"non-numeric count", testing::lesson_text("T", testing::items_of(12, "B"), "x12")},
        {"early end", testing::lesson_text("T", testing::items_of(12, "B")).substr(0, 400)},
        {"one huge line", std::string(100000, 'A')},
    };
    for (const auto& [what, bytes] : cases) {
        testing::test_machine m;
        m.write_file("ALGles.1", bytes);
        EXPECT_EQ(load_lesson("ALGles.1", lesson_mode::test, false).lesson, std::nullopt) << what;
    }
}

TEST(hostile_files, odd_numbers_read_as_plain_decimal) {
    testing::test_machine m;
    m.write_file("plridx.dat", "12abc,Ann Lee\r\nxyz,Bob Ray\r\n-4,Cy Dee\r\n");
    roster list;
    load_roster(list);
    EXPECT_EQ(list.names, (item_list{"", "SUPERVISOR", "Dee, Cy", "Lee, Ann", "Ray, Bob"}));
    // Entry i belongs to names[i]. The first two rows are fixed ones with number 0; then "-4"
    // reads as -4, "12abc" stops at the letter and gives 12, and "xyz" has no digits and gives 0.
    // Rows follow the surname, not the number.
    EXPECT_EQ(list.numbers, (std::vector<int>{0, 0, -4, 12, 0}));
    EXPECT_EQ(highest_player_number(), 12);
}

} // namespace
} // namespace tq
