// A file service for tests whose n-th write fails the way a full disk does: a file written
// through open and put keeps only part of the bytes of that put, a replace leaves the old file.
#pragma once

#include <memory>

#include "platform/machine.h"

namespace tq::testing {

class write_faults : public file_system {
public:
    write_faults(std::unique_ptr<file_system> real, int fail_at)
        : real_(std::move(real)), fail_at_(fail_at) {}
    /// True once the failing write has happened.
    bool failed() const { return writes_ >= fail_at_; }
    /// Counts one write; true when it is the one that fails.
    bool next_write_fails() { return ++writes_ == fail_at_; }
    std::unique_ptr<file_system> release() { return std::move(real_); }

    std::unique_ptr<open_file> open(std::string_view name, file_mode mode,
                                    file_kind kind) override;
    bool exists(std::string_view name) override { return real_->exists(name); }
    bool remove(std::string_view name) override { return real_->remove(name); }
    std::vector<std::string> find(std::string_view pattern) override { return real_->find(pattern); }
    std::vector<std::string> find_spellings(std::string_view pattern) override {
        return real_->find_spellings(pattern);
    }
    bool replace(std::string_view name, std::string_view bytes) override {
        if (next_write_fails()) return false;
        return real_->replace(name, bytes);
    }
    std::string directory() override { return real_->directory(); }
    folder_lock_attempt lock_folder() override { return real_->lock_folder(); }

private:
    std::unique_ptr<file_system> real_;
    int writes_ = 0;
    int fail_at_;
};

/// Puts the wrapper around the installed file service; its fail_at-th write fails.
write_faults& wrap_with_write_faults(int fail_at);

/// Puts the wrapped file service back.
void unwrap_write_faults();

} // namespace tq::testing
