// An index of the entries of one directory by their names folded to upper case, so that a
// name can be found ignoring case without reading the whole directory each time.
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tq {

/// One entry of a directory as its scan saw it.
struct folder_entry {
    enum kind_of { file, other, ask }; // ask: a link, or a file system that does not tell
    std::string name;
    kind_of kind;
};

class folder_index {
public:
    explicit folder_index(std::string directory) : directory_(std::move(directory)) {}

    /// The entries whose names equal `name` ignoring case, in name order (a fresh scan of the
    /// directory when it may have changed since the last one). A name of a few letters is
    /// looked for in each of its spellings instead, when no scan is to be trusted: its answer
    /// costs a few look-ups however large the directory (until the look-ups since the last
    /// scan add up to more than a scan of a small directory would cost).
    const std::vector<std::string>& spellings(std::string_view name);
    /// As spellings, but from the last scan or look-up of the name, without looking whether
    /// the directory changed since: for a caller that confirms a spelling with the file's own
    /// status.
    const std::vector<std::string>& last_spellings(std::string_view name) const;
    /// Every entry of the directory, in name order.
    const std::vector<folder_entry>& entries();
    /// Forgets the scan: the next lookup reads the directory again. Called after each change
    /// this program makes to the directory.
    void forget();
    /// Has `act` run once, on the entries of the next scan, when there is one; when it
    /// answers true (it changed the directory) the directory is read again.
    void at_next_scan(std::function<bool(const std::vector<folder_entry>&)> act) {
        at_next_scan_ = std::move(act);
    }

private:
    // What the directory looked like at a moment, and that moment.
    struct look {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        timespec at{};
    };
    // The spellings of one name found by looking each of them up.
    struct probe {
        look seen;
        std::vector<std::string> spellings;
    };

    bool looks_as(const look& seen) const;
    bool look_now(look& seen) const;
    void refresh();
    void scan();
    const std::vector<std::string>* probed(std::string_view name);

    std::string directory_;
    bool scanned_ = false;
    look scan_;
    std::vector<folder_entry> entries_;
    std::map<std::string, std::vector<std::string>, std::less<>> by_folded_name_;
    std::map<std::string, probe, std::less<>> probes_; // by folded name
    std::size_t probes_made_ = 0; // look-ups of spellings since the last scan
    std::function<bool(const std::vector<folder_entry>&)> at_next_scan_;
};

/// The index of that directory shared by everything in this process that reads it, so that
/// lookups and wild-card searches make one scan between changes.
folder_index& shared_folder_index(const std::string& directory);

} // namespace tq
