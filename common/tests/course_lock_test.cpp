// Taking the course folder lock for a change, and the message when it cannot be had.
#include <gtest/gtest.h>

#include "common/course_lock.h"
#include "tests/support/faulty_files.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

// Checks both outcomes of asking for the course lock: a null result with a message box, or a held
// lock with nothing on the screen. The lock problem and the box's reply are set before the call,
// since the box waits for its OK inside it.
TEST(course_lock, a_lock_that_cannot_be_had_is_told_with_what_and_why) {
    testing::test_machine m;
    testing::wrap_files().lock_problem = "another program has kept the course folder locked";
    m.screen.reply("AOK");
    EXPECT_EQ(lock_for_change("The new student"), nullptr);
    const auto& c = m.screen.commands();
    EXPECT_NE(std::find(c.begin(), c.end(), "DISPLAY,TITLE=NOT SAVED"), c.end());
    std::string message;
    // The text starts at position 18, after the 16 characters of the prefix, one line digit and
    // the equals sign.
    for (const auto& command : c)
        if (command.rfind("DISPLAY,MESSAGE,", 0) == 0) message += command.substr(18) + " ";
    EXPECT_EQ(message, "The new student could not be saved: another program has kept the course "
                       "folder locked. ");
}

TEST(course_lock, a_lock_that_is_had_shows_nothing_and_is_held) {
    testing::test_machine m;
    auto& faults = testing::wrap_files();
    {
        // The inner block ends the life of the returned lock, and its destruction is what adds
        // "unlock" to the events.
        auto held = lock_for_change("The new student");
        EXPECT_NE(held, nullptr);
        EXPECT_EQ(faults.events, std::vector<std::string>{"lock"});
    }
    EXPECT_EQ(faults.events, (std::vector<std::string>{"lock", "unlock"}));
    EXPECT_TRUE(m.screen.commands().empty());
}

} // namespace
} // namespace tq
