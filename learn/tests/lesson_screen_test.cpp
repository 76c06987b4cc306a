// The rules the practice and the test share: accepted answers, position replies, shown choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "learn/lesson_screen.h"

namespace tq {
namespace {

// Checks, with tables of cases, how a typed answer is matched, how a reply becomes a position from
// 1 to 10, and which answer buttons an item shows. The functions are called directly on small
// lesson_item values, so no screen or lesson file is involved. Each loop sets a trace, so a
// failure names the case it came from.
TEST(alternatives_accept, equal_ignoring_case_or_containing_a_wildcard_rest) {
    struct accept_case {
        std::vector<std::string> alternatives;
        std::string answer;
        bool accepted;
    };
    const std::vector<accept_case> cases = {
        {{"Paris"}, "Paris", true},
        {{"Paris"}, "pARIS", true},
        {{"Paris"}, "Paris ", false},
        {{"Paris"}, "Pari", false},
        {{"cat", "*kitt"}, "kitten", true},
        {{"cat", "*kitt"}, "a kitty", true},
        {{"cat", "*kitt"}, "KITTEN", false}, // the rest of a wildcard counts case
        {{"cat", "*kitt"}, "*kitt", true},
        {{"cat", "*kitt"}, "CAT", true},
        {{"*Nile", "*nile"}, "the NILE", false},
        {{"*Nile", "*nile"}, "the nile", true},
        {{"George Washington", "Washington"}, "washington", true},
        {{"7"}, "07", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        lesson_item item;
        item.alternatives = c.alternatives;
        EXPECT_EQ(alternatives_accept(item, c.answer), c.accepted);
    }
}

TEST(position_number, takes_only_the_replies_of_the_ten_icons) {
    // The whole reply has to match: "01" and "1 " give 0, although reading them as numbers would
    // give 1. 0 means that no position was chosen.
    const std::vector<std::pair<std::string, int>> cases = {
        {"1", 1}, {"10", 10}, {"5", 5}, {"0", 0},   {"11", 0},
        {"01", 0}, {"", 0},   {"AAA", 0}, {"1 ", 0}, {"-1", 0},
    };
    for (const auto& [reply, number] : cases) {
        SCOPED_TRACE(reply);
        EXPECT_EQ(position_number(reply), number);
    }
}

TEST(shows_choice, offers_the_buttons_of_the_used_answer_slots) {
    lesson_item fill_in;
    fill_in.slots[0].answer = "cat";
    // Each item copies the one before and fills the next slot, so the used slots run from 0
    // without a gap.
    lesson_item two = fill_in;
    two.slots[1].answer = "dog";
    lesson_item three = two;
    three.slots[2].answer = "cow";
    lesson_item four = three;
    four.slots[3].answer = "pig";
    // Holds pointers so that the last check can tell fill_in from the others by address. With slot
    // 0 alone in use, no button is shown, not even the first.
    const std::vector<std::pair<const lesson_item*, std::vector<bool>>> cases = {
        {&fill_in, {false, false, false, false}},
        {&two, {true, true, false, false}},
        {&three, {true, true, true, false}},
        {&four, {true, true, true, true}},
    };
    for (const auto& [item, shown] : cases) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(shows_choice(*item, k), shown[static_cast<std::size_t>(k)]);
        }
        EXPECT_EQ(is_fill_in(*item), item == &fill_in);
    }
}

} // namespace
} // namespace tq
