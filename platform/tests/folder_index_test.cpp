// The index of names of the course folder: it serves lookups from one scan and reads the
// folder again when another program changed it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

class folder_index_test : public ::testing::Test {
protected:
    testing::test_machine m;
    // Makes the folder look untouched for a minute, so that a scan of it is trusted.
    void age_folder() {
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
    age_folder();
    EXPECT_TRUE(files().exists("PLR.2"));
    std::filesystem::rename(m.folder() / "plr.2", m.folder() / "Plr.2");
    EXPECT_TRUE(files().exists("PLR.2")) << "a spelling gone stale is looked up afresh";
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
    EXPECT_EQ(files().find("GEO*.*"), (std::vector<std::string>{"GEOIDX.DAT", "GEOLES.1", "GEOTXT.1"}));
    ASSERT_TRUE(files().remove("GEOLES.1"));
    EXPECT_FALSE(files().exists("geoles.1"));
    EXPECT_EQ(files().find("GEO*.*"), (std::vector<std::string>{"GEOIDX.DAT", "GEOTXT.1"}));
}

} // namespace
} // namespace tq
