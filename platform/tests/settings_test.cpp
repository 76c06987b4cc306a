// "tq.cfg": reading values and rewriting one setting while keeping the rest.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/settings.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

// Checks how read_setting finds a value and how write_setting changes the file. Each test first
// creates a test_machine, because files() then works in its fresh folder: what m writes is what
// the settings functions read, and m.read_file shows the exact bytes they leave.
TEST(settings, read_cases) {
    testing::test_machine m;
    EXPECT_EQ(read_setting(files(), "printer"), std::nullopt) << "no file";
    // The mixed line ends, tabs and outer blanks must all be trimmed, while the blanks inside "|lp
    // -o raw" stay.
    m.write_file("TQ.CFG", "# printer = commented\r\n"
                           "  printer =  |lp -o raw  \r\n"
                           "empty=\n"
                           "novalue\n"
                           "Supervisor=$y$j9T$abc=def\n"
                           "\tspaced\t=\tyes\t");
    EXPECT_EQ(read_setting(files(), "printer"), "|lp -o raw");
    EXPECT_EQ(read_setting(files(), "empty"), "");
    // A line without = is no setting at all, unlike "empty=", which has an empty value.
    EXPECT_EQ(read_setting(files(), "novalue"), std::nullopt);
    // Only the first = separates name from value, so the later one in "abc=def" survives; the name
    // matches in either case.
    EXPECT_EQ(read_setting(files(), "supervisor"), "$y$j9T$abc=def");
    EXPECT_EQ(read_setting(files(), "spaced"), "yes");
    EXPECT_EQ(read_setting(files(), "missing"), std::nullopt);
}

TEST(settings, write_replaces_one_setting_and_keeps_every_other_line) {
    testing::test_machine m;
    m.write_file("tq.cfg", "# site settings\nprinter = out.txt\n\nsupervisor = old\n"
                           "supervisor = older\n");
    // Of the two supervisor lines the first takes the new value in its place and the second
    // disappears.
    EXPECT_TRUE(write_setting(files(), "supervisor", "$y$new"));
    EXPECT_EQ(m.read_file("tq.cfg"),
              "# site settings\nprinter = out.txt\n\nsupervisor = $y$new\n");
    EXPECT_TRUE(write_setting(files(), "colour", "blue"));
    EXPECT_EQ(read_setting(files(), "colour"), "blue");
    EXPECT_EQ(read_setting(files(), "printer"), "out.txt");
}

TEST(settings, write_creates_the_file_and_refuses_line_breaks) {
    testing::test_machine m;
    EXPECT_TRUE(write_setting(files(), "printer", "p/"));
    EXPECT_EQ(m.read_file("tq.cfg"), "printer = p/\n");
    EXPECT_FALSE(write_setting(files(), "printer", "x\nsupervisor = injected"));
    // Written out, this name would give "a=b = x", which reads back as setting a.
    EXPECT_FALSE(write_setting(files(), "a=b", "x"));
    EXPECT_FALSE(write_setting(files(), "", "x"));
    // A refused write must leave the file exactly as it was.
    EXPECT_EQ(m.read_file("tq.cfg"), "printer = p/\n");
}

} // namespace
} // namespace tq
