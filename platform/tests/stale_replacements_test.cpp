// Temporary files of replace left behind by killed programs: which ones go, and when.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "platform/files.h"
#include "platform/folder_index.h"
#include "platform/stale_replacements.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

// Files are given chosen ages and a sweep must then remove only the abandoned temporary ones:
// regular files with the `.tq-replace-` prefix, past the age limit and held by no writer. `age`
// sets the times of a link itself, not of its target. The first test calls the sweep directly with
// a fixed time, the second arms it and lets the first listing of the folder set it off.
void age(const std::filesystem::path& path, std::time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(stale_replacements, only_old_unheld_temporary_files_go) {
    testing::test_machine m;
    // The sweep is given this time too, so the ages are exact to the second whatever the clock
    // says.
    const std::time_t now = 1'800'000'000;
    const auto dir = m.folder();
    m.write_file(".tq-replace-old", "half a file");
    m.write_file(".tq-replace-young", "being written");
    m.write_file(".tq-replace-held", "a slow writer");
    m.write_file(".tq-other", "not ours");
    m.write_file("PLR.1", "a data file");
    // These two carry the prefix but are no regular files, so they must stay.
    std::filesystem::create_directory(dir / ".tq-replace-dir");
    std::filesystem::create_symlink(dir / "PLR.1", dir / ".tq-replace-link");
    // The limit itself is still young: one second past it goes, exactly on it stays.
    age(dir / ".tq-replace-old", now - stale_replacement_seconds - 1);
    age(dir / ".tq-replace-young", now - stale_replacement_seconds);
    age(dir / ".tq-replace-held", now - 3600);
    age(dir / ".tq-other", now - 3600);
    age(dir / "PLR.1", now - 3600);
    age(dir / ".tq-replace-link", now - 3600);
    // The hold lasts as long as this descriptor is open, so closing it below is what releases the
    // file.
    const int writer = ::open((dir / ".tq-replace-held").c_str(), O_RDWR);
    ASSERT_TRUE(hold_replacement(writer));

    EXPECT_EQ(remove_stale_replacements(dir.string(), now), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / ".tq-replace-old"));
    // `symlink_status` looks at the link itself, so the link must be there and not merely its
    // target.
    for (const char* kept : {".tq-replace-young", ".tq-replace-held", ".tq-other", "PLR.1",
                             ".tq-replace-dir", ".tq-replace-link"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / kept))) << kept;
    ::close(writer);
    EXPECT_EQ(remove_stale_replacements(dir.string(), now), 1) << "released: now it goes";
}

TEST(stale_replacements, the_start_up_sweep_waits_for_the_first_reading_of_the_folder) {
    testing::test_machine m;
    const auto dir = m.folder();
    m.write_file(".tq-replace-old", "half a file");
    // This sweep takes the time from the clock, so ten seconds are added to stay clear of the
    // limit.
    age(dir / ".tq-replace-old", std::time(nullptr) - stale_replacement_seconds - 10);
    remove_stale_replacements_at_first_scan(files().directory());
    EXPECT_FALSE(files().exists("tq.cfg"));
    EXPECT_TRUE(std::filesystem::exists(dir / ".tq-replace-old")) << "a lookup by name reads no folder";
    // An empty list is no proof of removal, since the listing leaves such names out, as the last
    // one below shows; the disk is asked as well.
    EXPECT_EQ(files().find("*.*"), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(dir / ".tq-replace-old"));
    for (const folder_entry& entry : shared_folder_index(files().directory()).entries())
        EXPECT_NE(entry.name, ".tq-replace-old") << "the folder is read again after the sweep";

    // As old as the first and held by nobody, so only the sweep being used up can save it.
    m.write_file(".tq-replace-later", "half a file");
    age(dir / ".tq-replace-later", std::time(nullptr) - stale_replacement_seconds - 10);
    EXPECT_EQ(files().find("*.*"), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(dir / ".tq-replace-later")) << "one sweep a program";
}

} // namespace
} // namespace tq
