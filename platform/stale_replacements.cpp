// Temporary files of replace: the lock a writer holds on one, and the removal of those that
// a killed program left behind.
#include "platform/stale_replacements.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/descriptor_io.h"
#include "platform/folder_index.h"

namespace tq {

namespace {

// Read from the folder's shared index: the scan that start-up makes here is the one its
// first lookups use.
std::vector<std::string> replacement_names(const std::string& root) {
    std::vector<std::string> names;
    for (const std::string& entry : shared_folder_index(root).entries())
        if (entry.starts_with(replacement_prefix)) names.push_back(entry);
    return names;
}

} // namespace

bool hold_replacement(int fd) { return lock_whole_file(fd); }

int remove_stale_replacements(const std::string& root, std::time_t now) {
    int removed = 0;
    for (const std::string& name : replacement_names(root)) {
        const std::string path = root + "/" + name;
        const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // Only an ordinary file, old enough, that no writer holds; it is unlinked while this
        // program holds its lock, so a writer cannot take it up in between.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            now - st.st_mtime > stale_replacement_seconds && lock_whole_file(fd) &&
            ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    if (removed > 0) shared_folder_index(root).forget();
    return removed;
}

} // namespace tq
