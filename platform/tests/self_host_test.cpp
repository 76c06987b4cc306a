// The command line that runs a program under the screen manager.
#include "platform/self_host.h"

#include <gtest/gtest.h>

namespace {

// Compares the whole command list that screen_manager_command builds from an executable path and
// its arguments. The cases expect tqscreen in the executable's own directory, --program only for
// tqman, and -- only when arguments follow. A directory with a space stays one unquoted list
// element.
TEST(self_host, screen_manager_beside_the_program) {
    using list = std::vector<std::string>;
    struct {
        const char* executable;
        list arguments, command;
    } cases[] = {
        {"/opt/tq/bin/tqlearn", {}, {"/opt/tq/bin/tqscreen"}},
        {"/opt/tq/bin/tqlearn", {"6"}, {"/opt/tq/bin/tqscreen", "--", "6"}},
        {"/home/a b/tqlearn", {"6", "--x"}, {"/home/a b/tqscreen", "--", "6", "--x"}},
        {"/opt/tq/bin/tqman", {}, {"/opt/tq/bin/tqscreen", "--program", "/opt/tq/bin/tqman"}},
        {"/opt/tq/bin/tqman", {"6"},
         {"/opt/tq/bin/tqscreen", "--program", "/opt/tq/bin/tqman", "--", "6"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tq::screen_manager_command(c.executable, c.arguments), c.command) << c.executable;
}

} // namespace
