// Tables of cases for the field splitter, trimming, word wrap and name order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/text_utils.h"

namespace tq {
namespace {

using lines = std::vector<std::string>;

TEST(split_fields, cases) {
    // Longer than the 99 characters a field may keep. The expected "x" after it shows that the 21
    // characters cut off are skipped and do not become a field of their own.
    const std::string long_field(120, 'q');
    struct {
        std::string text;
        char separator;
        lines expected;
    } cases[] = {
        {"", ',', {""}},
        {"a,,b", ',', {"a", "", "b"}},
        {"a,b,", ',', {"a", "b"}},
        {",a", ',', {"", "a"}},
        {",", ',', {""}},
        {",,", ',', {"", ""}},
        {"12,John Smith", ',', {"12", "John Smith"}},
        {"a b", ' ', {"a", "b"}},
        {"one", ',', {"one"}},
        {long_field + ",x", ',', {std::string(99, 'q'), "x"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_fields(c.text, c.separator), c.expected) << "text \"" << c.text << "\"";
        // The views of the same fields go after those already there.
        std::vector<std::string_view> views = {"before"};
        // The count covers only the fields added by this call, so it equals the expected size
        // although the vector already held "before".
        EXPECT_EQ(split_field_views(c.text, c.separator, views), c.expected.size());
        EXPECT_EQ(views.front(), "before");
        // Skips the entry that was there first and copies the views into strings for the
        // comparison.
        EXPECT_EQ(lines(views.begin() + 1, views.end()), c.expected) << "text \"" << c.text << "\"";
    }
}

// Tabs stay in place, as "\ta\t" shows, because only the space character is trimmed.
TEST(trim_spaces, cases) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"   ", ""},     {"  a b  ", "a b"},
        {"\ta\t", "\ta\t"}, {"x", "x"},    {" x", "x"},
        {"x ", "x"},
    };
    for (const auto& [in, out] : cases) {
        // trim_spaces works in place and the table is const, so each case needs its own copy.
        std::string s = in;
        trim_spaces(s);
        EXPECT_EQ(s, out) << "text \"" << in << "\"";
    }
}

// The room differs by line. At width 9, "ijkl mnop" has 9 characters and fits as the last line,
// but when "qrst" follows it would be a middle line with room for 8, so it breaks after "ijkl".
// The same rule cuts the 16-letter word at width 5 into pieces of 5, 4, 4 and 3.
TEST(wrap_text, cases) {
    struct {
        std::string text;
        int width;
        lines expected;
    } cases[] = {
        {"Enter first and last name:", 15, {"Enter first and", "last name:"}},
        {"abcd efgh ijkl mnop qrst", 9, {"abcd efgh", "ijkl", "mnop qrst"}},
        {"abcd efgh ijkl mnop", 9, {"abcd efgh", "ijkl mnop"}},
        {"abcdefghij", 9, {"abcdefghij"}},  // W + 1 characters stay one line
        {"abcdefghi", 9, {"abcdefghi"}},    // W characters
        {"abcd efghi", 9, {"abcd efghi"}},  // W + 1 with a space: still one line
        {"abcd efghij", 9, {"abcd", "efghij"}}, // W + 2 breaks
        {"", 38, {""}},
        {"   ", 38, {""}},
        {"  short  ", 38, {"short"}},
        {"abcdefghijklmnop", 5, {"abcde", "fghi", "jklm", "nop"}}, // a word longer than a line
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrap_text(c.text, c.width), c.expected)
            << "text \"" << c.text << "\" width " << c.width;
}

TEST(wrap_text, lines_keep_their_widths) {
    // First line up to W, middle lines up to W - 1, last line up to W.
    const std::string text = "aaaa bbbbbbb ccccccc dd eeeeee f ggggg hhh iiiiiii";
    // The longest words have 7 letters, which just fit a middle line at the smallest width, 8, so
    // no word is cut at any width tried here.
    for (int w = 8; w <= 12; ++w) {
        const lines got = wrap_text(text, w);
        // Stops the test if the text was not broken, since the checks below treat the first and
        // last lines as different ones.
        ASSERT_GE(got.size(), 2u);
        EXPECT_LE(got.front().size(), static_cast<std::size_t>(w));
        // Writing the bound as i + 1 leaves out the last line, which has its own limit below.
        for (std::size_t i = 1; i + 1 < got.size(); ++i)
            EXPECT_LE(got[i].size(), static_cast<std::size_t>(w - 1)) << "width " << w;
        EXPECT_LE(got.back().size(), static_cast<std::size_t>(w));
        std::string joined;
        // Each break swallows one space, so joining with single spaces must restore the text. This
        // works only because the text has single spaces and no word is cut.
        for (const auto& l : got) joined += (joined.empty() ? "" : " ") + l;
        EXPECT_EQ(joined, text);
    }
}

// Only the last word moves to the front, so "Mary Ann" stays together. Extra spaces at the ends
// and before the last name must vanish, and a single word gets no comma.
TEST(last_name_first, cases) {
    const std::pair<std::string, std::string> cases[] = {
        {"John Smith", "Smith, John"},
        {"  John Smith", "Smith, John"},
        {"John    Smith", "Smith, John"},
        {"John Smith   ", "Smith, John"},
        {"  John   Smith  ", "Smith, John"},
        {"Mary Ann Jones", "Jones, Mary Ann"},
        {"Cher", "Cher"},
        {"  Cher ", "Cher"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string s = in;
        last_name_first(s);
        EXPECT_EQ(s, out) << "name \"" << in << "\"";
    }
}

} // namespace
} // namespace tq
