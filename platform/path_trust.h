// Whether a file could be changed, or another put in its place, by an account other than the
// running one and root: the checks ssh and sudo make before they believe a file of theirs.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tq {

/// What lstat(2) tells of one entry of a path, and where a symbolic link points.
struct path_entry {
    unsigned owner = 0;
    unsigned mode = 0; // st_mode: type and permission bits
    std::string link;  // the target of a symbolic link
};

/// Looks an entry up without following a final symbolic link; nullopt when it cannot be.
using path_lookup = std::function<std::optional<path_entry>(const std::string& path)>;

/// lstat(2) and readlink(2) on the disk.
std::optional<path_entry> look_on_disk(const std::string& path);

/// "PATH may be written by other accounts (mode 2770)" when the permission bits of `mode`
/// let the group or others write; empty when they do not.
std::string others_may_write(const std::string& path, unsigned mode);

/// Why an account other than `user` and root could change the ordinary file at the absolute
/// `path` (or, with `folder`, the folder there), or put another in its place; empty when none
/// can. Every entry from "/" down, through every symbolic link, must belong to `user` or
/// root; the file may be written by its owner only; a folder on the way may be written by
/// others only when its sticky bit is set (as /tmp), which keeps them from renaming or
/// deleting what they do not own. The reason names the entry: "/srv/course may be written by
/// other accounts (mode 2770)".
std::string who_else_may_change(const std::string& path, unsigned user, bool folder = false,
                                const path_lookup& look = look_on_disk);

} // namespace tq
