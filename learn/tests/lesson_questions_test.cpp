// A lesson's questions as the student asks for them: the box that says why a lesson cannot
// be practised or taken, and the pictures of the display in use.
#include <gtest/gtest.h>

#include "common/run_state.h"
#include "data/tests/data_fixtures.h"
#include "learn/lesson_questions.h"

namespace tq {
namespace {

using testing::items_of;
using testing::lesson_text;

TEST(lesson_questions, an_incomplete_lesson_is_told_and_a_missing_one_is_not) {
    testing::test_machine m;
    m.write_file("ALGles.1", lesson_text("Fractions", items_of(10, "T")));
    m.screen.reply("AOK");
    EXPECT_EQ(lesson_questions("ALGLES.1", lesson_mode::practice), std::nullopt);
    EXPECT_EQ(testing::message_boxes(m.screen),
              std::vector<std::string>{"INCOMPLETE LESSON: There aren't enough PRACTICE "
                                       "questions in this lesson to continue."});
    m.screen.clear_record();
    EXPECT_EQ(lesson_questions("ALGles.9", lesson_mode::test), std::nullopt);
    EXPECT_TRUE(m.screen.commands().empty()) << "a missing lesson is silent";
}

TEST(lesson_questions, pictures_follow_the_display_in_use) {
    testing::test_machine m;
    auto items = items_of(10, "B");
    items[0].picture = "EIFFEL";
    m.write_file("ALGles.1", lesson_text("Fractions", items));
    for (bool cga : {false, true}) {
        run().cga_display = cga;
        const auto lesson = lesson_questions("ALGLES.1", lesson_mode::test);
        ASSERT_TRUE(lesson);
        EXPECT_EQ(lesson->items[0].picture, cga ? "EIFFEL.cic" : "EIFFEL.pic");
        EXPECT_TRUE(m.screen.commands().empty());
    }
}

} // namespace
} // namespace tq
