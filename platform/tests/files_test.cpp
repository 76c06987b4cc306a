// The course directory: DOS wild cards, names ignoring case, text mode, safe replacement.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

// Tests wild-card matching and the plain-name rule on their own, then file access in a real
// folder. The folder tests put files in place through the test machine, act on them through
// files(), and look at the result through the machine again, so a mistake in files() cannot hide
// itself. Each of them has its own machine.
struct wild_card_case {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(wild_cards, match_stem_and_extension_apart) {
    const wild_card_case cases[] = {
        {"TEMP*.*", "temp", true},        {"TEMP*.*", "TEMP1.TMP", true},
        {"TEMP*.*", "temp.fil", true},    {"TEMP*.*", "tem", false},
        {"TEMP*.*", "xtemp.fil", false},  {"*.$HS", "a.$hs", true},
        {"*.$HS", "a.$hsx", false},       {"*.$HS", "a", false},
        {"*.*", "anything", true},        {"*.*", "a.b", true},
        {"plr.*", "PLR.12", true},        {"plr.*", "plridx.dat", false},
        {"PLR.?", "plr.1", true},         {"PLR.?", "plr.12", false},
        {"PLR.??", "plr.1", true},        {"A?B", "AB", false},
        {"A?B", "AXB", true},             {"*", "readme", true},
        {"*", "readme.txt", false},       {"TEMP", "temp", true},
        {"TEMP", "temp.fil", false},      {"T*X.FIL", "TEMP.FIL", true},
        {"tq.cfg", "TQ.CFG", true},       {"a.b.c", "a.b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matches_wild_card(c.pattern, c.name), c.matches)
            << c.pattern << " against " << c.name;
}

// The stem here is tq.cfg and the extension bak.
TEST(wild_cards, a_name_with_several_dots_splits_at_the_last) {
    EXPECT_TRUE(matches_wild_card("*.bak", "tq.cfg.bak"));
    EXPECT_FALSE(matches_wild_card("*.cfg", "tq.cfg.bak"));
}

TEST(plain_names, paths_and_dot_names_are_refused) {
    for (const char* bad : {"", ".", "..", "a/b", "/etc/passwd", "../x"})
        EXPECT_FALSE(is_plain_name(bad)) << bad;
    // The length is given because a plain literal would end at the zero byte and test just "a", a
    // good name.
    EXPECT_FALSE(is_plain_name(std::string_view("a\0b", 3)));
    // Leading dots alone do not make a name bad: "...x" passes, while "." and ".." above are
    // refused.
    for (const char* good : {"PLR.1", "tq.cfg", "a b", "TEMP.$HS", "...x"})
        EXPECT_TRUE(is_plain_name(good)) << good;
}

class disk_files_test : public ::testing::Test {
protected:
    testing::test_machine m;
    // The marker tells a file that did not open from an empty one, which gives an empty string.
    // get() returns a negative value at the end.
    std::string read_all(std::string_view name, file_kind kind) {
        auto f = files().open(name, file_mode::read, kind);
        if (!f) return "<none>";
        std::string s;
        for (int c; (c = f->get()) >= 0;) s += static_cast<char>(c);
        return s;
    }
};

TEST_F(disk_files_test, find_returns_ordinary_files_in_upper_case) {
    m.write_file("temp", "x");
    m.write_file("Temp1.tmp", "x");
    m.write_file("TEMP.FIL", "x");
    m.write_file(".temp.x", "hidden");
    m.write_file("other.tmp", "x");
    std::filesystem::create_directory(m.folder() / "tempdir");
    // This name fits the pattern, so only its being a directory can keep it out of the result.
    std::filesystem::create_directory(m.folder() / "TEMPD.IR");
    EXPECT_EQ(files().find("TEMP*.*"),
              (std::vector<std::string>{"TEMP", "TEMP.FIL", "TEMP1.TMP"}));
    EXPECT_EQ(files().find("nothing.*"), std::vector<std::string>{});
}

// find() merges plr.2 and PLR.2 into one name, while find_spellings() lists both, capitals first.
// The order is that of text, not numbers, so 10 comes before 2.
TEST_F(disk_files_test, find_spellings_gives_each_spelling_in_the_order_of_find) {
    for (const char* name : {"plr.2", "PLR.2", "Plr.10", "plr.1", ".plr.3"}) m.write_file(name, "x");
    std::filesystem::create_directory(m.folder() / "plr.9");
    std::filesystem::create_symlink(m.folder() / "plr.1", m.folder() / "plr.5");
    std::filesystem::create_symlink(m.folder() / "gone", m.folder() / "plr.6");
    std::filesystem::create_symlink(m.folder() / "plr.9", m.folder() / "plr.7");
    EXPECT_EQ(files().find("plr.*"), (std::vector<std::string>{"PLR.1", "PLR.10", "PLR.2", "PLR.5"}));
    EXPECT_EQ(files().find_spellings("plr.*"),
              (std::vector<std::string>{"plr.1", "Plr.10", "PLR.2", "plr.2", "plr.5"}))
        << "links count by what they lead to; directories, dangling links and hidden files never";
}

TEST_F(disk_files_test, names_are_found_ignoring_case) {
    m.write_file("plr.3", "old");
    EXPECT_TRUE(files().exists("PLR.3"));
    EXPECT_EQ(read_all("Plr.3", file_kind::binary), "old");
    {
        auto f = files().open("PLR.3", file_mode::write);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->put("new"));
        EXPECT_TRUE(f->close());
    }
    // The existing file was rewritten under its own name; no second file appeared.
    EXPECT_EQ(m.read_file("plr.3"), "new");
    // This check needs a file system that tells upper from lower case; elsewhere the two names
    // would be the same file.
    EXPECT_FALSE(m.has_file("PLR.3"));
    EXPECT_TRUE(files().remove("PLR.3"));
    EXPECT_FALSE(m.has_file("plr.3"));
    EXPECT_FALSE(files().remove("PLR.3"));
}

TEST_F(disk_files_test, removing_a_name_removes_it_in_every_case) {
    // Two spellings of one name (copied in from elsewhere) are one file to the programs: a
    // deleted cache must not come back in its other spelling.
    m.write_file("plridx.dat", "stale");
    m.write_file("PLRIDX.DAT", "stale");
    m.write_file("plridx.bak", "kept");
    // The name is asked for in a third spelling, so neither file is an exact match and both must
    // still go.
    EXPECT_TRUE(files().remove("Plridx.dat"));
    EXPECT_FALSE(files().exists("plridx.dat"));
    EXPECT_TRUE(m.has_file("plridx.bak"));
}

TEST_F(disk_files_test, a_new_file_keeps_the_name_as_given) {
    auto f = files().open("Scores.TXT", file_mode::append);
    ASSERT_TRUE(f);
    f->put("a");
    f->close();
    EXPECT_TRUE(m.has_file("Scores.TXT"));
}

TEST_F(disk_files_test, directories_and_paths_never_open) {
    std::filesystem::create_directory(m.folder() / "lessons");
    EXPECT_FALSE(files().exists("lessons"));
    EXPECT_FALSE(files().open("LESSONS", file_mode::read));
    EXPECT_FALSE(files().open("lessons", file_mode::write));
    EXPECT_FALSE(files().remove("lessons"));
    m.write_file("a", "x");
    // The path leads back to the existing file a, so the refusals below come from the form of the
    // name and not from a missing file.
    const std::string outside = "../" + m.folder().filename().string() + "/a";
    EXPECT_FALSE(files().open(outside, file_mode::read));
    EXPECT_FALSE(files().open("..", file_mode::read));
    EXPECT_FALSE(files().exists(outside));
}

TEST_F(disk_files_test, text_mode_reads_crlf_and_lf_and_writes_crlf) {
    // Covers each kind of line end: CR LF becomes LF, a lone LF or lone CR stays, CR CR LF loses
    // only the CR next to the LF, and a CR at the very end is kept.
    m.write_file("t.txt", "one\r\ntwo\nthree\rfour\r\r\n\r");
    EXPECT_EQ(read_all("t.txt", file_kind::text), "one\ntwo\nthree\rfour\r\n\r");
    EXPECT_EQ(read_all("t.txt", file_kind::binary), "one\r\ntwo\nthree\rfour\r\r\n\r");
    // Read in blocks, whatever block ends between a CR and its LF, and after a byte peeked at.
    for (const file_kind kind : {file_kind::text, file_kind::binary}) {
        for (std::size_t block = 1; block <= 6; ++block) {
            auto f = files().open("t.txt", file_mode::read, kind);
            ASSERT_TRUE(f);
            // The peeked byte goes in front and is cut off again before comparing. If peek() used
            // it up, the blocks would lack the first letter.
            std::string s(1, static_cast<char>(f->peek()));
            std::string bytes(block, '\0');
            for (std::size_t n; (n = f->read(bytes.data(), block)) > 0;) s.append(bytes, 0, n);
            EXPECT_EQ(s.substr(1), read_all("t.txt", kind)) << block << " bytes a read";
        }
    }
    {
        auto f = files().open("out.txt", file_mode::write);
        ASSERT_TRUE(f);
        f->put("a\nb\n");
        f->put("c");
    }
    EXPECT_EQ(m.read_file("out.txt"), "a\r\nb\r\nc");
    {
        // Binary append adds the newline without a CR, unlike the text writes above, and the name
        // in capitals must reach the same file.
        auto f = files().open("OUT.TXT", file_mode::append, file_kind::binary);
        ASSERT_TRUE(f);
        f->put("\n\x1a");
    }
    EXPECT_EQ(m.read_file("out.txt"), "a\r\nb\r\nc\n\x1a");
}

TEST_F(disk_files_test, large_files_read_and_write_whole_in_both_modes) {
    // A line end split between two reads of the file, wherever a buffer may end.
    for (std::size_t at : {4095u, 8191u, 16383u}) {
        SCOPED_TRACE(at);
        // With at = 4095 the CR is the last byte of the first 4096 and the LF opens the next
        // block; the other two sizes do the same at 8192 and 16384. The final CR has nothing after
        // it to decide its meaning.
        const std::string bytes = std::string(at, 'a') + "\r\n" + std::string(9000, 'b') + "\r";
        m.write_file("big.txt", bytes);
        EXPECT_EQ(read_all("BIG.TXT", file_kind::text), std::string(at, 'a') + "\n" + std::string(9000, 'b') + "\r");
        auto f = files().open("big.txt", file_mode::read, file_kind::binary);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->peek(), 'a');
        // Ten spare bytes let the last read ask for more than is left. For at = 4095 the file has
        // 13098 bytes: after 7 and 12000, 1091 remain and 1101 are asked for, so the count
        // returned must be the real one.
        std::string copy(bytes.size() + 10, '?');
        std::size_t n = f->read(copy.data(), 7);
        n += f->read(copy.data() + n, 12000);
        n += f->read(copy.data() + n, copy.size() - n);
        copy.resize(n);
        EXPECT_EQ(copy, bytes);
        EXPECT_EQ(f->get(), -1);
        // Blocks larger than the buffer, as the response log is read, come straight from the
        // file: the same bytes, and nothing after them.
        auto whole = files().open("big.txt", file_mode::read, file_kind::binary);
        ASSERT_TRUE(whole);
        // 65536 bytes is more than the largest file here, 25386, so the loop must end on a read
        // that returns 0.
        std::string blocks, block(1 << 16, '\0');
        for (std::size_t k; (k = whole->read(block.data(), block.size())) > 0;)
            blocks.append(block, 0, k);
        EXPECT_EQ(blocks, bytes);
        EXPECT_EQ(whole->get(), -1);
    }
    {
        auto f = files().open("out.txt", file_mode::write);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->put(std::string(5000, 'x') + "\n"));
        EXPECT_TRUE(f->put(std::string(20000, 'y')));
        // The newline comes in a put of its own after a long one and must still get its CR.
        EXPECT_TRUE(f->put("\n"));
        EXPECT_TRUE(f->close());
    }
    EXPECT_EQ(m.read_file("out.txt"), std::string(5000, 'x') + "\r\n" + std::string(20000, 'y') + "\r\n");
}

// Opening a pipe for reading normally waits until someone opens it for writing. Nobody does here,
// so a plain open would hang the test.
TEST_F(disk_files_test, a_pipe_of_the_name_is_no_file_and_is_never_waited_on) {
    ASSERT_EQ(::mkfifo((m.folder() / "plr.4").c_str(), 0644), 0);
    EXPECT_FALSE(files().open("PLR.4", file_mode::read));
    EXPECT_FALSE(files().open("plr.4", file_mode::read));
    EXPECT_FALSE(files().exists("plr.4"));
    EXPECT_FALSE(files().open("plr.4", file_mode::write));
}

TEST_F(disk_files_test, bytes_above_127_pass_unchanged) {
    // 0xff matters most: as a signed char it is -1, the value get() gives at the end of a file.
    // The length keeps the zero byte in the string.
    const std::string bytes("\x80\xff\xb0\x00z", 5);
    m.write_file("cp437", bytes);
    EXPECT_EQ(read_all("CP437", file_kind::text), bytes);
}

TEST_F(disk_files_test, replace_swaps_the_whole_file_and_leaves_no_temporary) {
    m.write_file("TQSERIES.DAT", "old\r\n");
    std::filesystem::permissions(m.folder() / "TQSERIES.DAT", std::filesystem::perms(0640));
    // Asked for in lower case, the replacement must keep the existing file's spelling and its 0640
    // permissions.
    EXPECT_TRUE(files().replace("tqseries.dat", "new\r\n"));
    EXPECT_EQ(m.read_file("TQSERIES.DAT"), "new\r\n");
    EXPECT_FALSE(m.has_file("tqseries.dat"));
    EXPECT_EQ(std::filesystem::status(m.folder() / "TQSERIES.DAT").permissions(),
              std::filesystem::perms(0640));
    EXPECT_TRUE(files().replace("fresh", "x"));
    EXPECT_EQ(m.read_file("fresh"), "x");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m.folder()))
        ++entries;
    // The two entries are TQSERIES.DAT and fresh; a temporary left behind would be a third.
    EXPECT_EQ(entries, 2);
}

TEST_F(disk_files_test, replace_refuses_directories_and_paths) {
    std::filesystem::create_directory(m.folder() / "d");
    // The capital D finds the directory d, so ignoring case must not let a replace put a file
    // beside it.
    EXPECT_FALSE(files().replace("D", "x"));
    EXPECT_FALSE(files().replace("../x", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(m.folder() / "d"));
}

TEST_F(disk_files_test, directory_is_the_absolute_course_folder) {
    EXPECT_EQ(std::filesystem::path(files().directory()), m.folder());
}

} // namespace
} // namespace tq
