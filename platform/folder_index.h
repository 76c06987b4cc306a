// An index of the entries of one directory by their names folded to upper case, so that a
// name can be found ignoring case without reading the whole directory each time.
#pragma once

#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tq {

class folder_index {
public:
    explicit folder_index(std::string directory) : directory_(std::move(directory)) {}

    /// The entries whose names equal `name` ignoring case, in name order (a fresh scan of the
    /// directory when it may have changed since the last one).
    const std::vector<std::string>& spellings(std::string_view name);
    /// As spellings, but from the last scan, without looking whether the directory changed
    /// since: for a caller that confirms a spelling with the file's own status.
    const std::vector<std::string>& last_spellings(std::string_view name) const;
    /// Every entry of the directory, in name order.
    const std::vector<std::string>& entries();
    /// Forgets the scan: the next lookup reads the directory again. Called after each change
    /// this program makes to the directory.
    void forget() { scanned_ = false; }

private:
    void refresh();
    bool still_true() const;

    std::string directory_;
    bool scanned_ = false;
    std::vector<std::string> entries_;
    std::map<std::string, std::vector<std::string>, std::less<>> by_folded_name_;
    // What the directory looked like when it was read, and when that was.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    timespec modified_{};
    timespec scanned_at_{};
};

/// The index of that directory shared by everything in this process that reads it, so that
/// the start-up sweep, lookups and wild-card searches make one scan between changes.
folder_index& shared_folder_index(const std::string& directory);

/// The name in upper case (ASCII letters only).
std::string to_upper(std::string_view text);

} // namespace tq
