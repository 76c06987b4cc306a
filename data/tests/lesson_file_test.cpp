// Lesson files: the item records and the ten questions of a practice or a test, the
// shortfalls of an incomplete lesson, and the file as the lesson editor reads and writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/lesson_file.h"
#include "data/tests/data_fixtures.h"

namespace tq {
namespace {

using testing::item_lines;
using testing::items_of;
using testing::lesson_text;

// Writes lessons as text into a test machine's folder and loads them back, checking which items
// are asked, in what order, and what each record holds. The fixture's load functions rewrite the
// same lesson file on every call, so calls in one test share only the machine and its random
// source. Where the draw is free, the asked items are compared as a set; exact orders are compared
// only after the draws have been scripted through m.random.values. The last test leaves the
// question draw aside and checks the editor's write and read, including a write that fails.
std::set<int> asked(const loaded_lesson& lesson) {
    return {lesson.question_order.begin(), lesson.question_order.end()};
}

// Both ends are included: range_set(3, 12) holds ten numbers.
std::set<int> range_set(int first, int last) {
    std::set<int> s;
    for (int i = first; i <= last; ++i) s.insert(i);
    return s;
}

// GoogleTest builds a new fixture for each TEST_F, so the folder and the random source start
// afresh in every test, but not between two loads within one.
struct lesson_test : ::testing::Test {
    testing::test_machine m;
    // An empty count makes lesson_text write the true number of items; a given one goes in as it
    // stands, so the count line can disagree with the items that follow. The file is written as
    // ALGles.1 and loaded as ALGLES.1, so the load also depends on names matching without regard
    // to case.
    lesson_load load_whole(const std::vector<item_lines>& items, lesson_mode mode,
                           std::string count = "", bool cga_display = false) {
        m.write_file("ALGles.1", lesson_text("Fractions", items, count));
        return load_lesson("ALGLES.1", mode, cga_display);
    }
    // Drops the shortfall text; tests that need the reason call load_whole.
    std::optional<loaded_lesson> load(const std::vector<item_lines>& items, lesson_mode mode,
                                      std::string count = "", bool cga_display = false) {
        return load_whole(items, mode, count, cga_display).lesson;
    }
};

TEST_F(lesson_test, test_must_item_is_always_in_the_test_and_never_in_the_practice) {
    auto items = items_of(10, "B");
    items.insert(items.begin() + 4, items_of(1, "TX", 11).front()); // index 4
    // Eleven items compete for ten places in the test, so one seed could include index 4 by luck;
    // several seeds make that unlikely. For the practice only the ten "B" items qualify, which is
    // why its set can be compared exactly whatever is drawn.
    for (unsigned seed : {1u, 2u, 3u, 99u}) {
        m.random.seed(seed);
        auto test = load(items, lesson_mode::test);
        ASSERT_TRUE(test);
        EXPECT_TRUE(asked(*test).count(4)) << "seed " << seed;
        auto practice = load(items, lesson_mode::practice);
        ASSERT_TRUE(practice);
        EXPECT_EQ(asked(*practice), (std::set<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10}));
    }
}

// With exactly ten usable items there is nothing to leave out, so the set is fixed in either mode
// and only the order depends on the draws.
TEST_F(lesson_test, ten_items_of_both_types_are_all_asked_in_both_modes) {
    for (auto mode : {lesson_mode::practice, lesson_mode::test}) {
        auto lesson = load(items_of(10, "B"), mode);
        ASSERT_TRUE(lesson);
        EXPECT_EQ(asked(*lesson), range_set(0, 9));
        EXPECT_EQ(lesson->items.size(), 10u);
    }
    // r = 32767 always takes the last pool entry: the other list comes out reversed, and the
    // draw over the must list reverses it again into file order.
    m.random.values.assign(40, 32767);
    auto lesson = load(items_of(10, "B"), lesson_mode::test);
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->question_order, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Answer orders (20 draws), then the other list with r = 0 (0, 9, 8 ... 1), then the
    // must list with r = 32767 (reversed).
    m.random.values.assign(20, 32767);
    // Taking the first entry moves the last one into its place, so r = 0 gives 0, then 9, then 8,
    // down to 1. Reversing that list gives the expected 1, 2, ... 9, 0. The scripted values must
    // match the loader's number and order of draws: 20 + 10 + 10.
    m.random.values.insert(m.random.values.end(), 10, 0);
    m.random.values.insert(m.random.values.end(), 10, 32767);
    lesson = load(items_of(10, "B"), lesson_mode::test);
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->question_order, (std::array<int, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

TEST_F(lesson_test, with_twelve_must_items_the_first_ten_are_asked) {
    auto items = items_of(3, "P");
    // Numbering continues from 4, so the must items sit at indices 3 to 14. The first ten of them
    // are 3 to 12; indices 13 and 14 and the three "P" items at 0 to 2 are left out.
    auto must = items_of(12, "BX", 4);
    items.insert(items.end(), must.begin(), must.end());
    auto lesson = load(items, lesson_mode::practice);
    ASSERT_TRUE(lesson);
    EXPECT_EQ(asked(*lesson), range_set(3, 12));
}

TEST_F(lesson_test, item_records) {
    // Four of the eleven records are replaced below; the plain ones keep the lesson above the ten
    // questions it needs. lesson->items stays in file order, so the indices here match those in
    // the checks.
    std::vector<item_lines> items = items_of(11, "B");
    items[0] = {"1P", "Pick one.", "Capital of France?", "Paris", "", "London@Too far north", "",
                "eiffel.bmp"};
    items[1] = {"2B", "", "Two?", "Two", "Deux@", "", "", ""};
    items[2] = {"3B", "", "Type it.", "cat|*kitten|feline|puss|moggy", "", "", "", "cat"};
    // The explicit lengths keep the bytes after the NUL in the string; built from the bare
    // literal, it would end there and the case would test nothing.
    items[3] = {"4B", "", "NUL", std::string("Par\0is", 6), std::string("Lon\0don@x", 9),
                "B@one@two", "C", ""};
    auto lesson = load(items, lesson_mode::practice);
    ASSERT_TRUE(lesson);
    const auto& choice = lesson->items[0];
    EXPECT_EQ(choice.code, "1P");
    EXPECT_EQ(choice.prompt, "Pick one.");
    EXPECT_EQ(choice.question, "Capital of France?");
    EXPECT_EQ(choice.slots[0].answer, "Paris");
    EXPECT_EQ(choice.slots[1].answer, "London") << "an empty line 5 leaves slot 1 to line 6";
    EXPECT_EQ(choice.slots[1].remark, "Too far north");
    EXPECT_EQ(choice.slots[2].answer, "");
    // Counts the answers present, Paris and London, not the four lines of the record.
    EXPECT_EQ(choice.choice_count, 2);
    // The stored extension is replaced to suit the display: .pic here, .cic when cga_display is
    // true.
    EXPECT_EQ(choice.picture, "eiffel.pic");
    EXPECT_EQ(choice.state, item_state::open);
    EXPECT_EQ(choice.student_answer, "");

    EXPECT_EQ(lesson->items[1].slots[1].answer, "Deux");
    EXPECT_EQ(lesson->items[1].slots[1].remark, "") << "an \"@\" with nothing after it";
    // The extension is added even to an empty picture line, so an item without a picture has
    // ".pic" here, not an empty string.
    EXPECT_EQ(lesson->items[1].picture, ".pic");

    const auto& fill_in = lesson->items[2];
    // At most four alternatives are kept, so "moggy" is dropped. The leading "*" stays in the
    // text, and slot 0 receives the first alternative.
    EXPECT_EQ(fill_in.alternatives, (std::vector<std::string>{"cat", "*kitten", "feline", "puss"}));
    EXPECT_EQ(fill_in.slots[0].answer, "cat");
    EXPECT_EQ(fill_in.choice_count, 4) << "a fill-in item";

    const auto& cut = lesson->items[3];
    EXPECT_EQ(cut.slots[0].answer, "Par") << "a NUL byte ends the line's text";
    EXPECT_EQ(cut.slots[1].answer, "Lon");
    // The "@x" stood after the NUL, so the remark is lost with the rest of the line.
    EXPECT_EQ(cut.slots[1].remark, "");
    // The second "@" ends the remark: "B@one@two" gives the answer "B" and the remark "one".
    EXPECT_EQ(cut.slots[2].remark, "one");
    EXPECT_EQ(cut.slots[3].answer, "C");
    EXPECT_EQ(cut.choice_count, 4);

    EXPECT_EQ(load(items, lesson_mode::test, "", true)->items[0].picture, "eiffel.cic");
    EXPECT_EQ(load(items, lesson_mode::test, "", true)->items[0].choice_count, 0) << "practice only";
}

TEST_F(lesson_test, two_choice_answer_order_is_one_of_the_two_orders) {
    auto items = items_of(10, "B"); // each item: slots 0 and 1
    // The first draw settles the order of item 0: 0 leaves its two answers in place and 32767
    // swaps them. The empty slots 2 and 3 do not move.
    m.random.values = {0};
    EXPECT_EQ(load(items, lesson_mode::test)->items[0].order, (std::array<int, 4>{0, 1, 2, 3}));
    m.random.values = {32767};
    EXPECT_EQ(load(items, lesson_mode::test)->items[0].order, (std::array<int, 4>{1, 0, 2, 3}));
    for (unsigned seed = 1; seed < 20; ++seed) {
        m.random.seed(seed);
        // A later item is looked at here, so the rule is also checked after other items have used
        // up draws.
        const auto order = load(items, lesson_mode::practice)->items[5].order;
        EXPECT_TRUE((order == std::array<int, 4>{0, 1, 2, 3} || order == std::array<int, 4>{1, 0, 2, 3}));
    }
}

TEST_F(lesson_test, incomplete_lessons) {
    // Two checks give different texts. Fewer than ten by the count line gives the general text,
    // even with twelve items in the file. Otherwise fewer than ten usable in the mode names that
    // mode: ten "T" items leave none for a practice, and a count of 10 over nine items passes the
    // first check and fails the second.
    struct {
        std::vector<item_lines> items;
        lesson_mode mode;
        std::string count, shortfall;
    } cases[] = {
        {items_of(9, "B"), lesson_mode::practice, "",
         "There aren't enough questions in this lesson to continue."},
        {items_of(12, "B"), lesson_mode::test, "9",
         "There aren't enough questions in this lesson to continue."},
        {items_of(10, "T"), lesson_mode::practice, "",
         "There aren't enough PRACTICE questions in this lesson to continue."},
        {items_of(10, "PX"), lesson_mode::test, "",
         "There aren't enough TEST questions in this lesson to continue."},
        {items_of(9, "B"), lesson_mode::test, "10", // the file ends before the tenth item
         "There aren't enough TEST questions in this lesson to continue."},
    };
    for (auto& c : cases) {
        const lesson_load load = load_whole(c.items, c.mode, c.count);
        EXPECT_EQ(load.lesson, std::nullopt) << c.shortfall;
        EXPECT_EQ(load.shortfall, c.shortfall);
    }
    const lesson_load missing = load_lesson("ALGles.9", lesson_mode::test, false);
    EXPECT_EQ(missing.lesson, std::nullopt);
    EXPECT_EQ(missing.shortfall, "") << "a missing lesson has no shortfall to tell";
    // A lesson that loads also has an empty shortfall, so callers must look at lesson, not at the
    // text, to know whether it loaded.
    EXPECT_EQ(load_whole(items_of(10, "B"), lesson_mode::test).shortfall, "");
}

TEST_F(lesson_test, item_with_empty_correct_answer_is_never_asked) {
    auto items = items_of(11, "B");
    // Ten of the eleven items still have an answer, so the lesson loads and the blank one must be
    // the one left out.
    items[2].answers = "";
    auto lesson = load(items, lesson_mode::test);
    ASSERT_TRUE(lesson);
    EXPECT_FALSE(asked(*lesson).count(2));
}

TEST_F(lesson_test, a_count_above_30_reads_30_items) {
    auto items = items_of(35, "B");
    auto lesson = load(items, lesson_mode::test, "35");
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->items.size(), 30u);
    // Reads the file that load has just written: the limit of 30 holds for the editor's reader as
    // well as for the loader.
    EXPECT_EQ(read_lesson_file("ALGles.1")->items.size(), 30u);
}

TEST(lesson_file, written_as_stored_and_read_back) {
    testing::test_machine m;
    lesson_file_contents lesson;
    lesson.title = "Fractions";
    lesson.description = "Halves and quarters.";
    // Neither the written file nor the lesson read back keeps this text; the third line always
    // goes out empty here.
    lesson.reserved = "ignored";
    lesson_file_item item;
    item.code = "1BX";
    item.prompt = "Choose.";
    item.question = "Half of 4?";
    item.answers = "2";
    // D: a remark without its answer is no choice, so the line stays empty
    item.wrong = {answer_slot{"3", ""}, answer_slot{"4", "That is all of it"},
                  answer_slot{"", "Forgotten"}};
    item.picture = "half.pic";
    lesson.items = {item, item};
    lesson.items[1].code = "2T";
    lesson.items[1].picture = "";
    // A line break inside a field would add a line and shift every later one of the nine-line
    // record, so each of its two characters is written as a space.
    lesson.items[1].question = "Line\r\nbreak";
    ASSERT_TRUE(write_lesson_file("ALGLES.4", lesson));
    // The picture is stored without its extension, "half.pic" as "half", and the editor's reader
    // returns it that way; only the loader adds one.
    EXPECT_EQ(m.read_file("ALGLES.4"),
              testing::dos_lines({"Fractions", "Halves and quarters.", "", "2",
                                  "1BX", "Choose.", "Half of 4?", "2", "3", "4@That is all of it", "", "half", "",
                                  "2T", "Choose.", "Line  break", "2", "3", "4@That is all of it", "", "", ""}));

    const auto back = read_lesson_file("algles.4");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, "Fractions");
    EXPECT_EQ(back->reserved, "");
    ASSERT_EQ(back->items.size(), 2u);
    EXPECT_EQ(back->items[0].wrong[1].answer, "4");
    EXPECT_EQ(back->items[0].wrong[1].remark, "That is all of it");
    EXPECT_EQ(back->items[0].picture, "half");
    EXPECT_EQ(read_lesson_file("ALGles.5"), std::nullopt);

    // The new contents go in through one replace of the whole file, so when that fails the call
    // returns false and the old lesson can still be read.
    testing::wrap_files().failing_replace = {"algles.4"};
    lesson.title = "Changed";
    EXPECT_FALSE(write_lesson_file("ALGLES.4", lesson));
    EXPECT_EQ(read_lesson_file("ALGLES.4")->title, "Fractions");
}

} // namespace
} // namespace tq
