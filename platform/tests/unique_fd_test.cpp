// The owned descriptor: who closes it, and when.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/unique_fd.h"

namespace tq {
namespace {

// Raw descriptor numbers are kept beside their owners, and the system is asked whether each is
// still open, because an owner that has let go no longer knows its number. `is_open` counts only
// EBADF as closed. The tests follow a descriptor through scope end, move, release, reset and
// close, then send bytes through the two helpers that open pairs.
bool is_open(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// A descriptor number that this process has not open: one closed just now.
int closed_number() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    // The next open may be given this same number, so it must be used at once.
    return fd;
}

TEST(unique_fd, closes_what_it_owns_when_it_ends_and_not_before) {
    int raw = -1;
    {
        const unique_fd fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        raw = fd.get();
        ASSERT_TRUE(fd);
        EXPECT_TRUE(is_open(raw));
    }
    EXPECT_FALSE(is_open(raw));
}

TEST(unique_fd, a_move_hands_the_descriptor_over_and_assignment_closes_the_one_held) {
    unique_fd first(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int raw = first.get();
    unique_fd second(std::move(first));
    EXPECT_FALSE(first);
    // The -1 keeps the destructor of `first` from closing what `second` now owns.
    EXPECT_EQ(first.get(), -1);
    EXPECT_EQ(second.get(), raw);

    unique_fd third(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int replaced = third.get();
    // The descriptor `third` held is closed; the one moved in keeps its number and stays open.
    third = std::move(second);
    EXPECT_FALSE(is_open(replaced));
    EXPECT_EQ(third.get(), raw);
    EXPECT_TRUE(is_open(raw));
}

TEST(unique_fd, release_gives_the_descriptor_up_open_and_reset_takes_another) {
    unique_fd fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int raw = fd.release();
    EXPECT_FALSE(fd);
    EXPECT_TRUE(is_open(raw));
    // Nobody owned `raw` since the release, so taking it back also keeps it from leaking.
    fd.reset(raw);
    EXPECT_EQ(fd.get(), raw);
    fd.reset();
    EXPECT_FALSE(fd);
    EXPECT_FALSE(is_open(raw));
}

TEST(unique_fd, close_reports_a_failed_close_and_holding_none_is_no_failure) {
    unique_fd open_one(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    const int raw = open_one.get();
    EXPECT_TRUE(open_one.close());
    EXPECT_FALSE(open_one);
    EXPECT_FALSE(is_open(raw));
    // Nothing is held after the first close, so the second has nothing to fail at.
    EXPECT_TRUE(open_one.close());

    unique_fd not_open(closed_number());
    EXPECT_FALSE(not_open.close());
    // The number is given up before the close is tried, so a failed close is not repeated by the
    // destructor.
    EXPECT_FALSE(not_open);
}

TEST(unique_fd, a_pipe_and_a_socket_pair_carry_bytes_between_their_ends) {
    unique_fd read_end, write_end;
    ASSERT_TRUE(open_pipe(read_end, write_end, O_CLOEXEC));
    EXPECT_EQ(::fcntl(read_end.get(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    ASSERT_EQ(::write(write_end.get(), "ab", 2), 2);
    // Reading answers 0 only once no write end is open; otherwise the last read below would wait
    // for ever.
    write_end.reset();
    char got[4] = {};
    EXPECT_EQ(::read(read_end.get(), got, sizeof got), 2);
    EXPECT_EQ(std::string(got, 2), "ab");
    EXPECT_EQ(::read(read_end.get(), got, sizeof got), 0) << "the write end was closed";

    unique_fd one, other;
    ASSERT_TRUE(open_socket_pair(one, other));
    // No flags were passed, so these ends stay open across an exec, unlike those of the pipe.
    EXPECT_EQ(::fcntl(one.get(), F_GETFD) & FD_CLOEXEC, 0);
    ASSERT_EQ(::write(other.get(), "c", 1), 1);
    EXPECT_EQ(::read(one.get(), got, 1), 1);
    EXPECT_EQ(got[0], 'c');
}

} // namespace
} // namespace tq
