// The path walk of who_else_may_change: each entry from "/" down, symbolic links followed
// as the kernel follows them, every owner and every write bit looked at.
#include "platform/path_trust.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <deque>
#include <string_view>
#include <vector>

namespace tq {

namespace {

constexpr int most_links = 40; // as the kernel's own limit on one lookup

// Empty parts are dropped, so "/srv//course/" gives "srv" and "course"; "." and ".." stay in for
// the walk to resolve.
std::deque<std::string> components(std::string_view path) {
    std::deque<std::string> parts;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string account_name(unsigned uid) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(4096);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return "user " + std::to_string(uid);
}

// The rules for one entry: its owner, its kind, and who else may write it.
std::string judge(const std::string& path, const path_entry& e, unsigned user, bool last,
                  bool folder) {
    // The owner comes before the mode bits, because an owner can change those bits at will.
    if (e.owner != user && e.owner != 0)
        return path + " belongs to another account (" + account_name(e.owner) + ")";
    const bool is_folder = S_ISDIR(e.mode);
    if (!last || folder) {
        if (!is_folder) return path + " is not a folder";
        // The sticky bit excuses group and world write on the last entry too when a folder was
        // asked for.
        return e.mode & S_ISVTX ? std::string() : others_may_write(path, e.mode);
    }
    if (!S_ISREG(e.mode)) return path + " is not an ordinary file";
    return others_may_write(path, e.mode);
}

std::string parent_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

} // namespace

std::string others_may_write(const std::string& path, unsigned mode) {
    if ((mode & (S_IWGRP | S_IWOTH)) == 0) return {};
    char octal[8];
    // The mask drops the file type bits: a folder's 042770 is shown as 2770.
    std::snprintf(octal, sizeof octal, "%o", mode & 07777);
    return path + " may be written by other accounts (mode " + octal + ")";
}

std::optional<path_entry> look_on_disk(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    path_entry e{st.st_uid, st.st_mode, {}};
    if (S_ISLNK(st.st_mode)) {
        std::vector<char> target(static_cast<std::size_t>(PATH_MAX));
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        // readlink() adds no terminator and cuts a long target without an error, so a full buffer
        // counts as a failed lookup.
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
        e.link.assign(target.data(), static_cast<std::size_t>(n));
    }
    return e;
}

std::string who_else_may_change(const std::string& path, unsigned user, bool folder,
                                const path_lookup& look) {
    if (path.empty() || path.front() != '/') return path + " is not an absolute path";
    const auto root = look("/");
    if (!root) return "/ cannot be looked at";
    if (std::string why = judge("/", *root, user, false, true); !why.empty()) return why;
    // The parts still to be walked; links put their targets at its front, so the walk ends only
    // when all of them are resolved.
    std::deque<std::string> pending = components(path);
    if (pending.empty()) return folder ? std::string() : "/ is not an ordinary file";
    std::string current = "/"; // a folder reached without any link in it
    for (int links = 0; !pending.empty();) {
        const std::string part = std::move(pending.front());
        pending.pop_front();
        if (part == "." || part == "..") {
            // No link is left in `current`, so cutting its last part gives the folder the kernel
            // would reach; the parent of "/" is "/".
            if (part == "..") current = parent_of(current);
            if (pending.empty() && !folder) return current + " is not an ordinary file";
            continue;
        }
        const std::string next = current == "/" ? "/" + part : current + "/" + part;
        const auto e = look(next);
        if (!e) return next + " cannot be looked at";
        if (S_ISLNK(e->mode)) {
            // Only the owner of a link is judged: its own permission bits do not decide who may
            // replace it, the folder holding it does.
            if (e->owner != user && e->owner != 0)
                return next + " belongs to another account (" + account_name(e->owner) + ")";
            // Counted over the whole walk, so links that point at each other end here instead of
            // looping.
            if (++links > most_links) return next + " has too many symbolic links";
            std::deque<std::string> target = components(e->link);
            // With "b" still pending, a link to "x/y" leaves "x", "y", "b", so each entry of the
            // target is judged in turn.
            pending.insert(pending.begin(), target.begin(), target.end());
            // A relative target starts from the folder holding the link, which `current` still
            // names.
            if (e->link.front() == '/') current = "/";
            continue;
        }
        // An empty queue marks the last entry, the only one that may be an ordinary file.
        if (std::string why = judge(next, *e, user, pending.empty(), folder); !why.empty())
            return why;
        current = next;
    }
    return {};
}

} // namespace tq
