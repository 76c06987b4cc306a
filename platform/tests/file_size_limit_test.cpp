// A file size limit: a replace beyond it fails and keeps the old file, and the program lives.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

TEST(file_size_limit, a_replace_beyond_it_is_a_failed_write_not_a_signal) {
    testing::test_machine m;
    m.write_file("PLR.1", "old file\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit small{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &small);
        auto disk = make_disk_files(m.folder());
        const bool big = disk->replace("PLR.1", std::string(5000, 'x'));
        const bool fits = disk->replace("PLR.2", "a small file\r\n");
        ::_exit(!big && fits ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(m.read_file("PLR.1"), "old file\r\n");
    EXPECT_EQ(m.read_file("PLR.2"), "a small file\r\n");
}

} // namespace
} // namespace tq
