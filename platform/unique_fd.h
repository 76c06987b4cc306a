// An owned file descriptor: closed when its owner ends, moved but never copied, so that the
// type says who closes it.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace tq {

class unique_fd {
public:
    unique_fd() = default;
    explicit unique_fd(int fd) noexcept : fd_(fd) {}
    unique_fd(unique_fd&& other) noexcept : fd_(other.release()) {}
    unique_fd& operator=(unique_fd&& other) noexcept {
        reset(other.release());
        return *this;
    }
    unique_fd(const unique_fd&) = delete;
    unique_fd& operator=(const unique_fd&) = delete;
    ~unique_fd() { reset(); }

    /// The descriptor, still owned here; -1 when none is held.
    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

    /// Gives the descriptor up without closing it.
    int release() noexcept { return std::exchange(fd_, -1); }

    /// Closes the descriptor held, if any, and holds `fd` instead. A failed close is not
    /// reported: where it matters (after writing a file), use close().
    void reset(int fd = -1) noexcept {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

    /// Closes the descriptor now: false when the close failed, which after writing means the
    /// written bytes may not have reached the file. Holding none is a success.
    bool close() noexcept {
        if (fd_ < 0) return true;
        return ::close(release()) == 0;
    }

private:
    int fd_ = -1;
};

/// A new pipe, its ends owned by `read_end` and `write_end`; `flags` as for pipe2
/// (O_CLOEXEC …). False, with errno set and both left as they were, when none can be made.
inline bool open_pipe(unique_fd& read_end, unique_fd& write_end, int flags = 0) {
    int fds[2];
    if (::pipe2(fds, flags) != 0) return false;
    read_end.reset(fds[0]);
    write_end.reset(fds[1]);
    return true;
}

/// A connected pair of Unix stream sockets; `flags` are added to the type (SOCK_CLOEXEC …).
/// False, with errno set and both left as they were, when none can be made.
inline bool open_socket_pair(unique_fd& one, unique_fd& other, int flags = 0) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | flags, 0, fds) != 0) return false;
    one.reset(fds[0]);
    other.reset(fds[1]);
    return true;
}

} // namespace tq
