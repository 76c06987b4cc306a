// The course folder lock on "TQ.LCK": an fcntl open-file-description write lock, tried a
// bounded number of times, nesting within the process.
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "platform/console.h"
#include "platform/descriptor_io.h"
#include "platform/unique_fd.h"

namespace tq {

namespace {

struct held_lock {
    unique_fd fd; // closing the description releases its lock
    int depth = 0;
};

// The locks this process holds, by lock file path. The programs are single-threaded.
std::map<std::string, held_lock>& held_locks() {
    static std::map<std::string, held_lock> locks;
    return locks;
}

class course_folder_lock : public folder_lock {
  public:
    explicit course_folder_lock(std::string path) : path_(std::move(path)) {}
    ~course_folder_lock() override {
        auto& locks = held_locks();
        const auto it = locks.find(path_);
        if (it == locks.end() || --it->second.depth > 0) return;
        locks.erase(it);
    }
    course_folder_lock(const course_folder_lock&) = delete;
    course_folder_lock& operator=(const course_folder_lock&) = delete;

  private:
    std::string path_;
};

std::string reason(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

// The lock file opened for reading and writing, created with the folder's read and write
// permissions (so that a folder the class may write gives a lock file the class may lock).
// None with the reason set when it cannot be.
unique_fd open_lock_file(const std::string& root, const std::string& path, std::string& problem) {
    constexpr int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int tries = 0; tries < 3; ++tries) {
        unique_fd fd(::open(path.c_str(), flags));
        if (!fd && errno == ENOENT) {
            struct stat folder {};
            const mode_t mode = ::stat(root.c_str(), &folder) == 0 ? folder.st_mode & 0666 : 0644;
            fd.reset(::open(path.c_str(), flags | O_CREAT | O_EXCL, mode));
            if (!fd && errno == EEXIST) continue; // another program created it just now
            if (fd) ::fchmod(fd.get(), mode);
        }
        if (!fd) {
            problem = reason("the lock file TQ.LCK of the course folder cannot be opened", errno);
            return {};
        }
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
            problem = "TQ.LCK in the course folder is not an ordinary file";
            return {};
        }
        return fd;
    }
    problem = "the lock file TQ.LCK of the course folder keeps changing";
    return {};
}

// True when the descriptor still names the file at the path: a lock taken on a file that
// was deleted or replaced meanwhile excludes nobody.
bool still_the_lock_file(int fd, const std::string& path) {
    struct stat open_file {
    }, named{};
    return ::fstat(fd, &open_file) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

} // namespace

folder_lock_attempt lock_course_folder(const std::string& root, const lock_wait& wait) {
    const std::string path = root + "/" + std::string(folder_lock_file);
    folder_lock_attempt attempt;
    auto& locks = held_locks();
    if (const auto it = locks.find(path); it != locks.end()) {
        ++it->second.depth;
        attempt.lock = std::make_unique<course_folder_lock>(path);
        return attempt;
    }
    for (int tries = 0; tries < folder_lock_attempts; ++tries) {
        if (tries > 0) {
            flush_console_output();
            if (wait)
                wait(folder_lock_interval_ms);
            else
                ::usleep(folder_lock_interval_ms * 1000);
        }
        unique_fd fd = open_lock_file(root, path, attempt.problem);
        if (!fd) return attempt;
        if (lock_whole_file(fd.get())) {
            if (still_the_lock_file(fd.get(), path)) {
                locks[path] = held_lock{std::move(fd), 1};
                attempt.lock = std::make_unique<course_folder_lock>(path);
                attempt.problem.clear();
                return attempt;
            }
        } else if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            attempt.problem = reason("the course folder cannot be locked", errno);
            return attempt;
        }
    }
    attempt.problem = "another program has kept the course folder locked for " +
                      std::to_string(folder_lock_attempts * folder_lock_interval_ms / 1000) +
                      " seconds";
    return attempt;
}

} // namespace tq
