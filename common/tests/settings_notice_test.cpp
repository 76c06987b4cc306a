// The notice of ignored settings: one line each on standard error, the boxes once in the run,
// a reason too long for one box in two.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "common/dialogs.h"
#include "common/run_state.h"
#include "common/settings_notice.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

// The message lines of each "SETTINGS IGNORED" box, joined by spaces; each box holds no more
// lines than it shows.
std::vector<std::string> shown_messages(const std::vector<std::string>& commands) {
    std::vector<std::string> boxes;
    for (const std::string& c : commands) {
        if (c == "DISPLAY,TITLE=SETTINGS IGNORED") boxes.emplace_back();
        if (!c.starts_with("DISPLAY,MESSAGE,") || boxes.empty()) continue;
        EXPECT_LE(c[16] - '0', message_box_lines) << c;
        boxes.back() += (boxes.back().empty() ? "" : " ") + c.substr(c.find('=') + 1);
    }
    return boxes;
}

std::string without_spaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

TEST(settings_notice, told_on_standard_error_then_once_on_screen) {
    testing::test_machine m;
    const std::vector<std::string> reasons{
        "The printer setting of /srv/c/tq.cfg is ignored: /srv/c may be written by other "
        "accounts (mode 2770).",
        "The supervisor password of /srv/c/tq.cfg is ignored: /srv/c may be written by other "
        "accounts (mode 2770)."};
    std::ostringstream errors;
    note_ignored_settings(reasons, "tqman", errors);
    EXPECT_EQ(errors.str(), "tqman: " + reasons[0] + "\ntqman: " + reasons[1] + "\n");
    m.screen.replies({"AOK", "AOK"});
    tell_ignored_settings();
    tell_ignored_settings();
    EXPECT_EQ(shown_messages(m.screen.commands()), reasons);
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST(settings_notice, a_reason_longer_than_the_box_is_shown_in_two) {
    testing::test_machine m;
    const std::string deep = "/home/teacher/courses/2019/year-7/maths-and-geometry";
    const std::string what = "The supervisor password of " + deep + "/tq.cfg is ignored:";
    const std::string why = deep + " may be written by other accounts (mode 2770).";
    m.screen.replies({"AOK", "AOK"});
    show_ignored_setting(what + " " + why);
    const auto boxes = shown_messages(m.screen.commands());
    ASSERT_EQ(boxes.size(), 2u); // a folder this deep makes five lines of one box
    EXPECT_EQ(without_spaces(boxes[0]), without_spaces(what)); // long words break anywhere
    EXPECT_EQ(without_spaces(boxes[1]), without_spaces(why));
    EXPECT_EQ(m.screen.unread(), 0u);
}

} // namespace
} // namespace tq
