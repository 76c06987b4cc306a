// The case-folded index of a directory. A scan stays true while the directory's identity and
// modification time are what they were when it was read. Directory times tick coarsely (a
// clock tick on local file systems, whole seconds on some network ones), so a change made
// in the same tick as the scan could leave the time unchanged: a scan is trusted only when
// the directory had been quiet for longer than a tick before it was read. The spellings of a
// short name looked up one by one follow the same rule.
#include "platform/folder_index.h"

#include "text/text_case.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace tq {

namespace {

long long nanoseconds(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

// How long before a scan the directory must have last changed for the scan to be trusted.
long long quiet_time(const timespec& modified) {
    // A time with no fraction of a second comes from a file system that keeps whole seconds.
    return modified.tv_nsec == 0 ? 2'000'000'000LL : 20'000'000LL;
}

// A name with up to this many letters is looked for in each of its spellings (2^letters
// look-ups) rather than by reading the directory, until the look-ups made since the last scan
// reach the budget: a program that looks up many names then reads the directory once again.
constexpr std::size_t most_probed_letters = 6;
constexpr std::size_t probe_budget = 256;

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

folder_entry::kind_of kind_of_entry(unsigned char type) {
    if (type == DT_REG) return folder_entry::file;
    return type == DT_LNK || type == DT_UNKNOWN ? folder_entry::ask : folder_entry::other;
}

} // namespace

// The directory as it is now; false when it cannot be looked at. The clock is read first, so
// that a change made while looking counts as made after the moment recorded.
bool folder_index::look_now(look& seen) const {
    ::clock_gettime(CLOCK_REALTIME, &seen.at);
    struct stat st {};
    if (::stat(directory_.c_str(), &st) != 0) return false;
    seen.device = st.st_dev;
    seen.inode = st.st_ino;
    seen.modified = st.st_mtim;
    return true;
}

// True when what was seen then may stand for the directory as it is now.
bool folder_index::looks_as(const look& seen) const {
    if (nanoseconds(seen.at) - nanoseconds(seen.modified) <= quiet_time(seen.modified)) return false;
    look now;
    return look_now(now) && now.device == seen.device && now.inode == seen.inode &&
           nanoseconds(now.modified) == nanoseconds(seen.modified);
}

void folder_index::forget() {
    scanned_ = false;
    probes_.clear();
}

void folder_index::scan() {
    entries_.clear();
    by_folded_name_.clear();
    probes_.clear();
    probes_made_ = 0;
    scanned_ = look_now(scan_);
    if (!scanned_) return;
    if (DIR* dir = ::opendir(directory_.c_str())) {
        while (const dirent* e = ::readdir(dir)) entries_.push_back({e->d_name, kind_of_entry(e->d_type)});
        ::closedir(dir);
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const folder_entry& a, const folder_entry& b) { return a.name < b.name; });
    for (const folder_entry& entry : entries_)
        by_folded_name_[upper_ascii(entry.name)].push_back(entry.name);
    if (at_next_scan_ && std::exchange(at_next_scan_, nullptr)(entries_)) scan();
}

void folder_index::refresh() {
    if (!scanned_ || !looks_as(scan_)) scan();
}

// The spellings of a short name, each looked up (in name order: capitals sort first), or
// nullptr for a name with too many letters or a directory that cannot be looked at.
const std::vector<std::string>* folder_index::probed(std::string_view name) {
    std::vector<std::size_t> letters;
    for (std::size_t k = 0; k < name.size(); ++k)
        if (is_letter(name[k])) letters.push_back(k);
    if (letters.size() > most_probed_letters) return nullptr;
    const std::string folded = upper_ascii(name);
    if (auto known = probes_.find(folded); known != probes_.end() && looks_as(known->second.seen))
        return &known->second.spellings;
    const std::size_t count = std::size_t{1} << letters.size();
    probe found;
    if (probes_made_ + count > probe_budget || !look_now(found.seen)) return nullptr;
    probes_made_ += count;
    for (std::size_t small = 0; small < count; ++small) {
        std::string spelling = folded;
        // The first letter is the highest bit: counting up gives the spellings in name order.
        for (std::size_t k = 0; k < letters.size(); ++k)
            if (small & (count >> (k + 1))) spelling[letters[k]] = static_cast<char>(spelling[letters[k]] + ('a' - 'A'));
        struct stat st {};
        if (::lstat((directory_ + '/' + spelling).c_str(), &st) == 0) found.spellings.push_back(std::move(spelling));
    }
    return &(probes_[folded] = std::move(found)).spellings;
}

const std::vector<std::string>& folder_index::spellings(std::string_view name) {
    if (!scanned_ || !looks_as(scan_)) {
        if (const auto* found = probed(name)) return *found;
        scan();
    }
    return last_spellings(name);
}

const std::vector<std::string>& folder_index::last_spellings(std::string_view name) const {
    static const std::vector<std::string> none;
    const std::string folded = upper_ascii(name);
    if (auto known = probes_.find(folded); known != probes_.end()) return known->second.spellings;
    auto found = by_folded_name_.find(folded);
    return found == by_folded_name_.end() ? none : found->second;
}

const std::vector<folder_entry>& folder_index::entries() {
    refresh();
    return entries_;
}

folder_index& shared_folder_index(const std::string& directory) {
    static std::map<std::string, folder_index, std::less<>> indexes;
    return indexes.try_emplace(directory, directory).first->second;
}

} // namespace tq
