// The unechoed reply read for secrets, beside the echoed one it mirrors.
#include <gtest/gtest.h>

#include <memory>

#include "common/channel.h"
#include "platform/machine.h"
#include "tests/support/fake_screen.h"

namespace tq {
namespace {

struct console_only : ::testing::Test {
    testing::fake_screen* screen = nullptr;
    machine previous;
    void SetUp() override {
        previous = std::move(services());
        machine m;
        auto s = std::make_unique<testing::fake_screen>();
        screen = s.get();
        m.console_service = std::move(s);
        install(std::move(m));
    }
    void TearDown() override { install(std::move(previous)); }
};

TEST_F(console_only, secret_reply_keeps_the_line_and_echoes_nothing) {
    screen->keys("se\x08" "cret\r");
    EXPECT_EQ(read_secret_reply(), "scret");
    EXPECT_EQ(screen->echo(), "");
}

TEST_F(console_only, secret_reply_edits_like_a_reply_and_is_cut_to_keep) {
    // left arrow removes too; other extended keys are dropped; more than 79 are not kept
    screen->keys(std::string("ab\0K", 4) + "c" + std::string("\0H", 2) + "\r");
    EXPECT_EQ(read_secret_reply(), "ac");
    screen->keys(std::string(90, 'x') + "\r");
    EXPECT_EQ(read_secret_reply().size(), 79u);
    screen->keys("abcdef\r");
    EXPECT_EQ(read_secret_reply(3), "abc");
    EXPECT_EQ(screen->echo(), "");
}

TEST_F(console_only, ordinary_reply_still_echoes) {
    screen->keys("ab\x08" "c\r");
    EXPECT_EQ(read_reply(), "ac");
    EXPECT_EQ(screen->echo(), "ab\b \bc");
}

} // namespace
} // namespace tq
