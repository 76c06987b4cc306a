// A file service for tests that delegates to the real one and injects faults: replaces that
// fail, a course folder lock that cannot be had. It records how files are written and when
// the lock is held, so a test can check that a writer reads and writes inside the lock.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace tq::testing {

/// Delegates to the real file service. A replace of a name in `failing_replace` fails without
/// touching the disk (a full disk or an unwritable directory); with `lock_problem` set the
/// folder lock cannot be had (for `lock_refusals` requests) and answers that problem. Names are
/// recorded in lower case: every replace, every open for writing or appending, and in `events`, in
/// order, "lock", "unlock", "read NAME", "write NAME", "replace NAME" and "remove NAME".
class faulty_files : public file_system {
  public:
    explicit faulty_files(std::unique_ptr<file_system> real) : real_(std::move(real)) {}
    std::set<std::string> failing_replace;
    std::string lock_problem;
    int lock_refusals = -1; // how many lock requests lock_problem refuses; -1: all of them
    std::vector<std::string> replaced;
    std::vector<std::string> opened_for_writing;
    std::vector<std::string> events;
    /// Called with the request's count (1, 2, ...) before each request for the folder lock: a
    /// test changes files there as another program would between two steps of this one.
    std::function<void(int request)> before_lock;

    std::unique_ptr<open_file> open(std::string_view name, file_mode mode, file_kind kind) override;
    bool exists(std::string_view name) override;
    bool remove(std::string_view name) override;
    std::vector<std::string> find(std::string_view pattern) override;
    std::vector<std::string> find_spellings(std::string_view pattern) override;
    bool replace(std::string_view name, std::string_view bytes) override;
    std::string directory() override { return real_->directory(); }
    folder_lock_attempt lock_folder() override;

    /// True when every event naming this file or pattern (lower case), or every event equal to
    /// the text ("replace plr.3"), lies between a "lock" and its "unlock", and there is one.
    bool only_under_lock(std::string_view name) const;

    static std::string lower(std::string_view name);

  private:
    std::unique_ptr<file_system> real_;
    int lock_requests_ = 0;
};

/// Puts a faulty_files wrapper around the test machine's file service and returns it.
faulty_files& wrap_files();

} // namespace tq::testing
