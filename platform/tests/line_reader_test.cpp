// A table of cases for the line reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/machine.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {
// Every (result, text) pair read_line gives for the file until it answers 0.
std::vector<std::pair<int, std::string>> read_all_lines(std::string_view bytes, int n) {
    testing::test_machine m;
    m.write_file("f.txt", bytes);
    auto f = files().open("F.TXT", file_mode::read);
    std::vector<std::pair<int, std::string>> got;
    std::string buffer = "stale";
    for (int i = 0; i < 20; ++i) {
        const int r = read_line(buffer, n, *f);
        got.emplace_back(r, buffer);
        if (r == 0) break;
    }
    return got;
}

// The same pairs from the file read whole in text mode, `block` bytes a read, and cut by the
// read_line of a text in memory.
std::vector<std::pair<int, std::string>> read_all_lines_in_memory(std::string_view bytes, int n,
                                                                  std::size_t block) {
    testing::test_machine m;
    m.write_file("f.txt", bytes);
    auto f = files().open("F.TXT", file_mode::read);
    std::string text(block, '\0'), whole;
    for (std::size_t got; (got = f->read(text.data(), block)) > 0;) whole.append(text, 0, got);
    text_cursor cursor{whole};
    std::vector<std::pair<int, std::string>> got;
    std::string buffer = "stale";
    for (int i = 0; i < 20; ++i) {
        const int r = read_line(buffer, n, cursor);
        got.emplace_back(r, buffer);
        if (r == 0) break;
    }
    return got;
}

TEST(read_line, cases) {
    using result = std::vector<std::pair<int, std::string>>;
    const std::string hundred(100, 'x');
    const std::string eighty(80, 'y');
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
        {"a\r\r\nb\r", 80, {{1, "a\r"}, {1, "b\r"}, {0, ""}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_all_lines(c.bytes, c.n), c.expected) << "file \"" << c.bytes << "\"";
        // A read block may end between the CR and the LF of a line end.
        for (const std::size_t block : {1, 2, 3, 4096})
            EXPECT_EQ(read_all_lines_in_memory(c.bytes, c.n, block), c.expected)
                << "file \"" << c.bytes << "\" read " << block << " bytes at a time";
    }
}

} // namespace
} // namespace tq
