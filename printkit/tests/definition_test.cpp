// "BD.PDT": what is read, what is refused, and what the programs fall back to.
#include "printkit/printer_definition.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

namespace tq::printkit {
namespace {

// Checks how printer definitions pass between text and printer_definition. The first two tests
// feed strings to parse_printer_definition and look at the value or the error text, the third
// sends values through format_printer_definition and back. The fourth writes "bd.pdt" on a test
// machine and reads it through files(), strictly with read_installed_printer and with a fallback
// by installed_printer. The last asks resolution_of how a driver's own resolution and a named one
// combine.
TEST(printer_definition, reads_keys_and_values_in_any_case) {
    const struct {
        const char* text;
        printer_definition expected;
    } cases[] = {
        {"driver = pdf\n", {}},
        {"DRIVER=PCL\r\nColour = k\r\nPAPER = letter\r\nresolution = 600\r\n", {"pcl", 'K', paper_size::letter, 600}},
        {"# a comment\n\n  driver =  escp  \ncolor=M\n", {"escp", 'M', paper_size::a4, 0}},
        {"driver = postscript\npaper = A4\ncolour = R", {"postscript", 'R', paper_size::a4, 0}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto d = parse_printer_definition(c.text, error);
        // Ends the test when nothing was parsed, because the next line dereferences d.
        ASSERT_TRUE(d) << c.text << error;
        EXPECT_EQ(*d, c.expected) << c.text;
    }
}

TEST(printer_definition, refuses_what_it_cannot_use_and_names_the_line) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"", "no driver line"},
        {"colour = K\n", "no driver line"},
        {"driver = laser\n", "line 1: unknown driver"},
        {"driver = pdf\ncolour = KK\n", "line 2: the colour is one letter"},
        {"driver = pdf\ncolour = 8\n", "line 2: the colour is one letter"},
        {"driver = pdf\npaper = A5\n", "line 2: the paper is A4 or Letter"},
        {"driver = pcl\nresolution = 301\n", "line 2: the resolution is"},
        {"driver = pcl\nresolution = 300dpi\n", "line 2: the resolution is"},
        {"driver = pdf\nspeed = fast\n", "line 2: unknown key"},
        {"driver pdf\n", "line 1: no \"=\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_printer_definition(c.text, error)) << c.text;
        // rfind from position 0 matches only at the very start, so the line number must be right
        // while the message may go on after the listed text.
        EXPECT_EQ(error.rfind(c.fault, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(printer_definition, what_tqprinter_writes_reads_back_the_same) {
    for (const printer_definition& d : {printer_definition{}, printer_definition{"pcl", 'Y', paper_size::letter, 150},
                                        printer_definition{"png", 'G', paper_size::a4, 0}}) {
        std::string error;
        EXPECT_EQ(parse_printer_definition(format_printer_definition(d), error), d) << error;
    }
}

TEST(printer_definition, a_missing_or_broken_file_gives_the_pdf_default) {
    testing::test_machine m;
    EXPECT_FALSE(read_installed_printer(files()));
    EXPECT_EQ(installed_printer(files()), printer_definition{});
    m.write_file("bd.pdt", "driver = escp\n"); // found whatever its case
    EXPECT_EQ(installed_printer(files()).driver, "escp");
    // Replaces the good file. Its driver line is still valid, but the one bad colour spoils the
    // whole definition, so the driver is the default again and not escp.
    m.write_file("bd.pdt", "driver = escp\ncolour = blue\n");
    EXPECT_FALSE(read_installed_printer(files()));
    EXPECT_EQ(installed_printer(files()), printer_definition{});
}

TEST(printer_definition, the_resolution_is_the_drivers_own_unless_named) {
    // A resolution of 0 means none was named: pcl then gives 300, while the 150 below is kept as
    // it stands.
    EXPECT_EQ(resolution_of({"pcl", 'R', paper_size::a4, 0}), 300);
    EXPECT_EQ(resolution_of({"pcl", 'R', paper_size::a4, 150}), 150);
    EXPECT_EQ(resolution_of({"escp", 'R', paper_size::a4, 0}), 180);
}

} // namespace
} // namespace tq::printkit
