// The index of names of the course folder: it serves lookups from one scan and reads the
// folder again when another program changed it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/folder_index.h"
#include "tests/support/test_machine.h"
#include "text/text_case.h"

namespace tq {
namespace {

// Checks that name lookups ignore case on disk yet keep up with the folder, whoever changes it.
// Tests reach the index through files(), while write_behind and std::filesystem calls alter the
// folder directly. Calling age_folder before a lookup lets the scan it causes be reused, so the
// next change must be noticed rather than hidden by a scan that was distrusted anyway. Two tests
// also hook the shared index to count scans.
class folder_index_test : public ::testing::Test {
protected:
    testing::test_machine m;
    // Makes the folder look untouched for a minute, so that a scan of it is trusted.
    void age_folder() {
        // The first entry is the access time and the second the modification time. Only the
        // folder's own times move, not those of its files.
        const timespec a_minute_ago[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 123}};
        ASSERT_EQ(::utimensat(AT_FDCWD, m.folder().c_str(), a_minute_ago, 0), 0);
    }
    // Another program's change to the folder, behind this program's back.
    void write_behind(const std::string& name) { std::ofstream(m.folder() / name) << "x"; }
};

TEST_F(folder_index_test, files_that_another_program_adds_or_deletes_are_seen) {
    m.write_file("plr.1", "x");
    age_folder();
    ASSERT_TRUE(files().exists("PLR.1"));  // the folder is scanned and the scan is trusted
    EXPECT_FALSE(files().exists("PLR.2"));
    write_behind("plr.2");
    EXPECT_TRUE(files().exists("PLR.2"));
    EXPECT_EQ(files().find("PLR.*"), (std::vector<std::string>{"PLR.1", "PLR.2"}));
    // Aging again lets the spelling "plr.2" be remembered from a trusted scan, which the rename
    // below then makes stale.
    age_folder();
    EXPECT_TRUE(files().exists("PLR.2"));
    std::filesystem::rename(m.folder() / "plr.2", m.folder() / "Plr.2");
    EXPECT_TRUE(files().exists("PLR.2")) << "a spelling gone stale is looked up afresh";
    // Opening goes further than exists: it needs the spelling now on disk, "Plr.2", not the
    // remembered one.
    auto renamed = files().open("PLR.2", file_mode::read);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->get(), 'x');
    age_folder();
    std::filesystem::remove(m.folder() / "plr.1");
    EXPECT_FALSE(files().exists("PLR.1"));
    EXPECT_EQ(files().find("PLR.*"), (std::vector<std::string>{"PLR.2"}));
}

TEST_F(folder_index_test, this_programs_own_changes_are_seen_at_once) {
    m.write_file("geoles.1", "x");
    age_folder();
    ASSERT_TRUE(files().exists("GEOLES.1"));
    ASSERT_TRUE(files().replace("geoidx.dat", "1,Continents\n"));
    EXPECT_TRUE(files().exists("GEOIDX.DAT"));
    { auto f = files().open("geotxt.1", file_mode::write); }
    // The block above has closed its file by now. Results come back in capitals and in name order,
    // though the files were made in lower case.
    EXPECT_EQ(files().find("GEO*.*"), (std::vector<std::string>{"GEOIDX.DAT", "GEOLES.1", "GEOTXT.1"}));
    ASSERT_TRUE(files().remove("GEOLES.1"));
    EXPECT_FALSE(files().exists("geoles.1"));
    EXPECT_EQ(files().find("GEO*.*"), (std::vector<std::string>{"GEOIDX.DAT", "GEOTXT.1"}));
}

TEST_F(folder_index_test, a_short_name_is_looked_up_in_its_spellings_without_a_scan) {
    int scans = 0;
    shared_folder_index(files().directory()).at_next_scan([&](const std::vector<folder_entry>&) {
        ++scans;
        return false;
    });
    EXPECT_FALSE(files().exists("tq.cfg"));
    EXPECT_FALSE(files().open("TQ.CFG", file_mode::read));
    write_behind("Tq.Cfg");
    EXPECT_TRUE(files().exists("tq.cfg")) << "another program's new file is seen";
    write_behind("TQ.cfg");
    auto f = files().open("tq.cfg", file_mode::read);
    ASSERT_TRUE(f);
    std::filesystem::remove(m.folder() / "TQ.cfg");
    std::filesystem::remove(m.folder() / "Tq.Cfg");
    EXPECT_FALSE(files().exists("tq.cfg"));
    // The five letters of "tq.cfg" allow 2^5 = 32 spellings, few enough to try one by one, even
    // for the misses.
    EXPECT_EQ(scans, 0);
    EXPECT_EQ(files().find("*.cfg"), std::vector<std::string>{});
    EXPECT_EQ(scans, 1) << "a wild card reads the folder";
}

TEST_F(folder_index_test, many_lookups_of_short_names_come_to_one_scan) {
    age_folder();
    int scans = 0;
    auto count_scans = [&](const std::vector<folder_entry>&) {
        ++scans;
        return false;
    };
    auto& index = shared_folder_index(files().directory());
    index.at_next_scan(count_scans);
    // Each name has three letters, so 8 spellings; 40 names tried singly would cost up to 320
    // looks at the disk.
    for (int n = 1; n <= 40; ++n) EXPECT_FALSE(files().exists("PLR." + std::to_string(n)));
    EXPECT_EQ(scans, 1) << "past a few names the folder is read";
    // Set again so that a second scan would raise the count to 2.
    index.at_next_scan(count_scans);
    for (int n = 41; n <= 80; ++n) EXPECT_FALSE(files().exists("PLR." + std::to_string(n)));
    EXPECT_EQ(scans, 1) << "and that scan answers the names after";
    write_behind("plr.80");
    EXPECT_TRUE(files().exists("PLR.80"));
    // The hook holds a reference to the local scans, so it must not outlive this test in the
    // shared index.
    index.at_next_scan(nullptr);
}

TEST_F(folder_index_test, spellings_of_a_name_follow_name_order_whichever_way_found) {
    // "CFG.TQ" has 5 letters and is looked up spelling by spelling; "CFGX.TQ" has 6;
    // "CFGXYZ.TQ" has too many and is found through a scan. Each way gives the same answer.
    for (const char* name : {"cfg.tq", "cfgx.tq", "cfgxyz.tq"}) {
        SCOPED_TRACE(name);
        testing::test_machine fresh;
        const std::string upper = upper_ascii(name);
        std::string mixed = name;
        // For "cfg.tq" this gives "cFg.tq", written first; "Cfg.tq" follows and must win because
        // 'C' sorts before 'c', so creation order cannot decide.
        mixed[1] = static_cast<char>(upper[1]);
        std::ofstream(fresh.folder() / mixed) << "second";
        std::ofstream(fresh.folder() / ("C" + std::string(name).substr(1))) << "first";
        auto f = files().open(name, file_mode::read);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->get(), 'f');
        // "CFG.TQ" sorts ahead of both files, so taking the first match without checking its kind
        // would fail here.
        std::filesystem::create_directory(fresh.folder() / upper);
        auto g = files().open(name, file_mode::read);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->get(), 'f') << "a directory spelling is passed over";
    }
}

} // namespace
} // namespace tq
