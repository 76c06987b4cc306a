// The course folder lock: one advisory lock on "TQ.LCK" that every program of a class takes
// around each read-modify-write of a shared file, so that no update is lost.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tq {

/// The lock file in the course folder.
inline constexpr std::string_view folder_lock_file = "TQ.LCK";

/// How long a program waits for the lock before giving up: attempts × interval ms.
inline constexpr int folder_lock_attempts = 250;
inline constexpr int folder_lock_interval_ms = 20;

/// The course folder lock, held while this object lives.
class folder_lock {
  public:
    virtual ~folder_lock() = default;
};

/// The outcome of asking for the lock: `lock` holds it, or is empty and `problem` says in
/// plain words why it could not be had.
struct folder_lock_attempt {
    std::unique_ptr<folder_lock> lock;
    std::string problem;
    explicit operator bool() const { return lock != nullptr; }
};

/// Waits the given number of milliseconds; an empty one sleeps (tests pass one that records).
using lock_wait = std::function<void(int ms)>;

/// Takes the lock of the course folder `root`: a write lock on the whole of "TQ.LCK" there
/// (created when missing, with the folder's read and write permissions), taken as an fcntl
/// open-file-description lock so that it excludes every other holder, other processes and
/// other descriptions in this one alike. Tries `folder_lock_attempts` times, calling `wait`
/// with `folder_lock_interval_ms` between tries. Within one process the lock nests: taking it
/// again while it is held succeeds at once, and it is released when the outermost holder ends.
/// A lock file deleted or replaced while it was being locked is opened again.
folder_lock_attempt lock_course_folder(const std::string& root, const lock_wait& wait);

} // namespace tq
