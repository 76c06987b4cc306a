// The case-folded index of a directory. A scan stays true while the directory's identity and
// modification time are what they were when it was read. Directory times tick coarsely (a
// clock tick on local file systems, whole seconds on some network ones), so a change made
// in the same tick as the scan could leave the time unchanged: a scan is trusted only when
// the directory had been quiet for longer than a tick before it was read.
#include "platform/folder_index.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace tq {

namespace {

long long nanoseconds(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

// How long before a scan the directory must have last changed for the scan to be trusted.
long long quiet_time(const timespec& modified) {
    // A time with no fraction of a second comes from a file system that keeps whole seconds.
    return modified.tv_nsec == 0 ? 2'000'000'000LL : 20'000'000LL;
}

} // namespace

std::string to_upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

bool folder_index::still_true() const {
    if (!scanned_) return false;
    if (nanoseconds(scanned_at_) - nanoseconds(modified_) <= quiet_time(modified_)) return false;
    struct stat st {};
    if (::stat(directory_.c_str(), &st) != 0) return false;
    return st.st_dev == device_ && st.st_ino == inode_ && nanoseconds(st.st_mtim) == nanoseconds(modified_);
}

void folder_index::refresh() {
    if (still_true()) return;
    entries_.clear();
    by_folded_name_.clear();
    scanned_ = true;
    ::clock_gettime(CLOCK_REALTIME, &scanned_at_);
    struct stat st {};
    if (::stat(directory_.c_str(), &st) != 0) {
        scanned_ = false;
        return;
    }
    device_ = st.st_dev;
    inode_ = st.st_ino;
    modified_ = st.st_mtim;
    if (DIR* dir = ::opendir(directory_.c_str())) {
        while (const dirent* e = ::readdir(dir)) entries_.emplace_back(e->d_name);
        ::closedir(dir);
    }
    std::sort(entries_.begin(), entries_.end());
    for (const std::string& entry : entries_) by_folded_name_[to_upper(entry)].push_back(entry);
}

const std::vector<std::string>& folder_index::spellings(std::string_view name) {
    refresh();
    return last_spellings(name);
}

const std::vector<std::string>& folder_index::last_spellings(std::string_view name) const {
    static const std::vector<std::string> none;
    auto found = by_folded_name_.find(to_upper(name));
    return found == by_folded_name_.end() ? none : found->second;
}

const std::vector<std::string>& folder_index::entries() {
    refresh();
    return entries_;
}

folder_index& shared_folder_index(const std::string& directory) {
    static std::map<std::string, folder_index, std::less<>> indexes;
    return indexes.try_emplace(directory, directory).first->second;
}

} // namespace tq
