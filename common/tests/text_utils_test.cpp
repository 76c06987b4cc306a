// Tables of cases for the line reader, field splitter, trimming, word wrap, name order and draw.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "common/text_utils.h"
#include "platform/machine.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using lines = std::vector<std::string>;

// Every (result, text) pair read_line gives for the file until it answers 0.
std::vector<std::pair<int, std::string>> read_all_lines(std::string_view bytes, int n) {
    testing::test_machine m;
    m.write_file("f.txt", bytes);
    auto f = files().open("F.TXT", file_mode::read);
    std::vector<std::pair<int, std::string>> got;
    // A leftover text shows whether read_line clears the buffer also when it answers 0.
    std::string buffer = "stale";
    // The bound ends the loop for a reader that does not reach 0. The pair is stored before the
    // break, so an expected list ends with {0, ""}.
    for (int i = 0; i < 20; ++i) {
        const int r = read_line(buffer, n, *f);
        got.emplace_back(r, buffer);
        if (r == 0) break;
    }
    return got;
}

TEST(read_line, cases) {
    using result = std::vector<std::pair<int, std::string>>;
    const std::string hundred(100, 'x');
    const std::string eighty(80, 'y');
    // read_line has no code for "\r", so the cases with "\r\n" rest on the file giving that pair
    // as one "\n"; a lone "\r" stays in the text. Texts holding a NUL are built with their length
    // (9 and 2), since a plain literal would end at the NUL.
    struct {
        std::string bytes;
        int n;
        result expected;
    } cases[] = {
        {"", 80, {{0, ""}}},
        {"\n", 80, {{1, ""}, {0, ""}}},
        {"a\r\n\r\nb\n", 80, {{1, "a"}, {1, ""}, {1, "b"}, {0, ""}}},
        {"last", 80, {{1, "last"}, {0, ""}}},
        {hundred + "\nnext\n", 80,
         {{1, std::string(80, 'x')}, {1, std::string(20, 'x')}, {1, "next"}, {0, ""}}},
        {eighty + "\nnext\n", 80, {{1, eighty}, {1, "next"}, {0, ""}}},
        {eighty + "\r\nnext", 80, {{1, eighty}, {1, "next"}, {0, ""}}},
        {eighty, 80, {{1, eighty}, {0, ""}}},
        {std::string("ab\0cd\nef\n", 9), 80, {{1, "ab"}, {1, "ef"}, {0, ""}}},
        {std::string("\0\n", 2), 80, {{1, ""}, {0, ""}}},
        {"abcdef\n", 3, {{1, "abc"}, {1, "def"}, {0, ""}}},
        {"a\rb\n", 80, {{1, "a\rb"}, {0, ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_all_lines(c.bytes, c.n), c.expected) << "file \"" << c.bytes << "\"";
}

TEST(split_fields, cases) {
    const std::string long_field(120, 'q');
    // An empty field after the last separator is dropped, so "a,b," gives two fields and "," gives
    // one; empty fields at the start or between separators stay. The cut to 99 characters does not
    // affect the field after it.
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
    for (const auto& c : cases)
        EXPECT_EQ(split_fields(c.text, c.separator), c.expected) << "text \"" << c.text << "\"";
}

TEST(trim_spaces, cases) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"   ", ""},     {"  a b  ", "a b"},
        {"\ta\t", "\ta\t"}, {"x", "x"},    {" x", "x"},
        {"x ", "x"},
    };
    for (const auto& [in, out] : cases) {
        std::string s = in;
        trim_spaces(s);
        EXPECT_EQ(s, out) << "text \"" << in << "\"";
    }
}

TEST(wrap_text, cases) {
    // In the second text "ijkl mnop" is a middle line, which may hold W - 1 = 8 characters, so its
    // 9 are broken at the space. In the third text the same words are the last line, which may
    // hold 9, and they stay together.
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
    // The longest words have 7 letters, which fit the W - 1 of a middle line from width 8 on. So
    // no word is cut, and joining the lines with single spaces gives the text back.
    for (int w = 8; w <= 12; ++w) {
        const lines got = wrap_text(text, w);
        ASSERT_GE(got.size(), 2u);
        EXPECT_LE(got.front().size(), static_cast<std::size_t>(w));
        for (std::size_t i = 1; i + 1 < got.size(); ++i)
            EXPECT_LE(got[i].size(), static_cast<std::size_t>(w - 1)) << "width " << w;
        EXPECT_LE(got.back().size(), static_cast<std::size_t>(w));
        std::string joined;
        for (const auto& l : got) joined += (joined.empty() ? "" : " ") + l;
        EXPECT_EQ(joined, text);
    }
}

TEST(last_name_first, cases) {
    // The last word alone becomes the last name, and a single word gets no comma. Spaces between
    // the names go as well as those at the ends.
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

TEST(draw_random, uses_index_r_times_n_over_32768_and_shrinks_the_pool) {
    testing::test_machine m;
    std::vector<int> pool(10);
    std::iota(pool.begin(), pool.end(), 100);
    // r = 0 -> k 0; 32767 -> k n-1; 16384 of n 8 -> k 4.
    m.random.values = {0, 32767, 16384};
    std::vector<int> out(3, -1);
    draw_random(pool, 10, 3, out);
    // Draw 1 takes pool[0] = 100, pool[0] = 109. Draw 2 (n 9) takes pool[8] = 108,
    // pool[8] = 108. Draw 3 (n 8) takes pool[4] = 104, pool[4] = pool[7] = 107.
    EXPECT_EQ(out, (std::vector<int>{100, 108, 104}));
    // After three draws the first 7 entries are the live pool: 109, 101, 102, 103, 107, 105 and
    // 106, without the three drawn values. The entries behind them are leftovers.
    EXPECT_EQ(pool, (std::vector<int>{109, 101, 102, 103, 107, 105, 106, 107, 108, 109}));
}

TEST(draw_random, all_of_the_pool_comes_out_once) {
    testing::test_machine m;
    // The seed makes the run repeatable; the result does not depend on it, since out is sorted
    // before it is compared.
    rng().seed(12345);
    std::vector<int> pool(30), out(30);
    std::iota(pool.begin(), pool.end(), 1);
    draw_random(pool, 30, 30, out);
    std::sort(out.begin(), out.end());
    std::vector<int> expected(30);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(out, expected);
}

TEST(draw_random, a_pool_of_one_always_gives_its_entry) {
    testing::test_machine m;
    for (int r : {0, 1, 20000, 32767}) {
        m.random.values = {r};
        // The index is r * 1 / 32768 = 0 for r up to 32767. The 7 lies beyond n = 1 and must not
        // come out.
        int pool[] = {42, 7};
        int out[] = {0};
        draw_random(pool, 1, 1, out);
        EXPECT_EQ(out[0], 42);
    }
}

} // namespace
} // namespace tq
