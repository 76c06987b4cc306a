// The course folder lock: exclusion, the bounded wait, nesting, and lock files that are not
// what they should be.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

// Another program's hold on the lock: a description of its own, so it conflicts with ours
// exactly as another process would.
class other_holder {
  public:
    // O_CREAT lets this holder come first, before files() has made the lock file.
    explicit other_holder(const std::filesystem::path& folder)
        : fd_(::open((folder / "TQ.LCK").c_str(), O_RDWR | O_CREAT, 0666)) {}
    ~other_holder() {
        // Closing the only descriptor of this description also gives up any lock held through it.
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    other_holder(const other_holder&) = delete;
    other_holder& operator=(const other_holder&) = delete;
    bool try_lock() {
        // The zeroed start and length cover the whole file, even an empty one, and this kind of
        // lock requires the process field to be zero.
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        // F_OFD_SETLK returns at once when the lock is taken. The lock belongs to the open
        // description and not to the process, which is what lets two holders inside one test
        // conflict.
        return ::fcntl(fd_, F_OFD_SETLK, &whole) == 0;
    }
    void release() {
        struct flock whole {};
        whole.l_type = F_UNLCK;
        whole.l_whence = SEEK_SET;
        ::fcntl(fd_, F_OFD_SETLK, &whole);
    }

  private:
    int fd_;
};

// Counts the waits recorded in the machine's log, so the tests need not measure time.
long waits(const testing::test_machine& m) {
    return std::count(m.log.begin(), m.log.end(),
                      "wait " + std::to_string(folder_lock_interval_ms));
}

TEST(folder_lock, a_held_lock_keeps_every_other_holder_out_until_released) {
    testing::test_machine m;
    other_holder other(m.folder());
    {
        auto ours = files().lock_folder();
        ASSERT_TRUE(ours) << ours.problem;
        EXPECT_TRUE(m.has_file("TQ.LCK"));
        EXPECT_FALSE(other.try_lock());
    }
    // The end of the block above destroyed the result and, with it, the hold on the lock.
    EXPECT_TRUE(other.try_lock());
    EXPECT_EQ(waits(m), 0);
}

TEST(folder_lock, waits_a_bounded_time_for_another_holder_and_then_says_why) {
    testing::test_machine m;
    other_holder other(m.folder());
    ASSERT_TRUE(other.try_lock());
    auto ours = files().lock_folder();
    EXPECT_FALSE(ours);
    // The waits lie between the attempts: three attempts, for example, would have two waits.
    EXPECT_EQ(waits(m), folder_lock_attempts - 1);
    EXPECT_NE(ours.problem.find("another program has kept the course folder locked"),
              std::string::npos)
        << ours.problem;

    other.release();
    // Without this the waits of the failed call would be counted again below.
    m.log.clear();
    // The result is a temporary, so the lock is released again at the end of this statement.
    EXPECT_TRUE(files().lock_folder());
    EXPECT_EQ(waits(m), 0);
}

TEST(folder_lock, nests_within_the_program_and_ends_with_the_outermost_holder) {
    testing::test_machine m;
    other_holder other(m.folder());
    auto outer = files().lock_folder();
    ASSERT_TRUE(outer);
    {
        auto inner = files().lock_folder();
        EXPECT_TRUE(inner);
        EXPECT_EQ(waits(m), 0);
    }
    EXPECT_FALSE(other.try_lock()) << "the inner release let the lock go";
    // Only the lock is dropped, while the variable outer lives on to the end of the test.
    outer.lock.reset();
    EXPECT_TRUE(other.try_lock());
}

TEST(folder_lock, a_new_lock_file_takes_the_read_and_write_permissions_of_the_folder) {
    testing::test_machine m;
    // This mask strips all group and other permissions from a newly created file, so the lock file
    // must get its mode in some way that the mask does not limit.
    const mode_t old_mask = ::umask(077);
    for (const auto folder_mode : {0770, 0755, 0777}) {
        // Each round needs a fresh lock file, because the permissions are checked on a new one.
        std::filesystem::remove(m.folder() / "TQ.LCK");
        ::chmod(m.folder().c_str(), static_cast<mode_t>(folder_mode));
        ASSERT_TRUE(files().lock_folder());
        struct stat st {};
        ASSERT_EQ(::stat((m.folder() / "TQ.LCK").c_str(), &st), 0);
        // Only read and write bits carry over: folder 0770 gives 0660, 0755 gives 0644 and 0777
        // gives 0666.
        EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(folder_mode & 0666)) << folder_mode;
    }
    ::umask(old_mask);
}

TEST(folder_lock, a_lock_file_that_is_not_an_ordinary_file_is_refused_at_once) {
    struct hostile_case {
        const char* what;
        void (*make)(const std::filesystem::path& lock_path);
    };
    const hostile_case cases[] = {
        {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"fifo", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0666); }},
        {"symlink",
         [](const std::filesystem::path& p) {
             // The target exists as an ordinary file, so following the link would succeed. The
             // link itself has to be refused.
             std::filesystem::create_symlink(p.parent_path() / "elsewhere", p);
         }},
    };
    for (const auto& c : cases) {
        testing::test_machine m;
        m.write_file("elsewhere", "");
        c.make(m.folder() / "TQ.LCK");
        auto attempt = files().lock_folder();
        EXPECT_FALSE(attempt) << c.what;
        EXPECT_NE(attempt.problem.find("TQ.LCK"), std::string::npos) << c.what;
        // Waiting cannot turn these into ordinary files, so the call must give up on the first
        // attempt.
        EXPECT_EQ(waits(m), 0) << c.what;
        EXPECT_EQ(m.read_file("elsewhere"), "") << c.what;
    }
}

TEST(folder_lock, another_course_folder_has_a_lock_of_its_own) {
    testing::test_machine m;
    other_holder other(m.folder());
    ASSERT_TRUE(other.try_lock());
    std::filesystem::create_directory(m.folder() / "second");
    // The other holder has TQ.LCK of the parent folder, which must not count for the folder inside
    // it.
    auto second = make_disk_files(m.folder() / "second", [](int) {});
    EXPECT_TRUE(second->lock_folder());
}

TEST(folder_lock, a_holder_killed_while_it_holds_the_lock_leaves_the_folder_unlocked) {
    testing::test_machine m;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The holder must be a process of its own, since the test ends it with a signal that leaves no
    // chance to clean up.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto held = files().lock_folder();
        const char c = held ? 'y' : 'n';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    // The byte arrives only after the child has tried for the lock, so the parent cannot get ahead
    // of it.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_FALSE(files().lock_folder()) << "another process held the lock";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The kernel drops the lock when the dead process's descriptors close. A lock file left in the
    // folder does not matter, as only a lock held on it counts.
    EXPECT_TRUE(files().lock_folder());
}

} // namespace
} // namespace tq
