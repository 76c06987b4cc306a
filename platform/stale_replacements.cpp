// Temporary files of replace: the lock a writer holds on one, and the removal of those that
// a killed program left behind.
#include "platform/stale_replacements.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/descriptor_io.h"
#include "platform/folder_index.h"
#include "platform/unique_fd.h"

namespace tq {

namespace {

// Removes the stale temporary files among the entries of a scan of the folder.
int remove_stale(const std::string& root, const std::vector<folder_entry>& entries, std::time_t now) {
    int removed = 0;
    for (const folder_entry& entry : entries) {
        if (!entry.name.starts_with(replacement_prefix)) continue;
        const std::string path = root + "/" + entry.name;
        const unique_fd fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd) continue;
        struct stat st {};
        // Only an ordinary file, old enough, that no writer holds; it is unlinked while this
        // program holds its lock, so a writer cannot take it up in between.
        if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
            now - st.st_mtime > stale_replacement_seconds && lock_whole_file(fd.get()) &&
            ::unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace

bool hold_replacement(int fd) { return lock_whole_file(fd); }

int remove_stale_replacements(const std::string& root, std::time_t now) {
    folder_index& index = shared_folder_index(root);
    const int removed = remove_stale(root, index.entries(), now);
    if (removed > 0) index.forget();
    return removed;
}

void remove_stale_replacements_at_first_scan(const std::string& root) {
    shared_folder_index(root).at_next_scan([root](const std::vector<folder_entry>& entries) {
        return remove_stale(root, entries, std::time(nullptr)) > 0;
    });
}

} // namespace tq
