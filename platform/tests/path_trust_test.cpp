// who_else_may_change: owners and write bits of a file and of every folder above it, sticky
// folders, and symbolic links, over a table of made-up entries.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "platform/path_trust.h"

namespace tq {
namespace {

constexpr unsigned me = 4343, other = 4242, root = 0;

// A made-up tree: / and /srv belong to root; /srv/course and its tq.cfg to the running user.
struct tree {
    std::map<std::string, path_entry> entries{
        {"/", {root, S_IFDIR | 0755, {}}},
        {"/srv", {root, S_IFDIR | 0755, {}}},
        {"/srv/course", {me, S_IFDIR | 0755, {}}},
        {"/srv/course/tq.cfg", {me, S_IFREG | 0644, {}}},
    };
    path_lookup look() const {
        return [this](const std::string& path) -> std::optional<path_entry> {
            const auto found = entries.find(path);
            if (found == entries.end()) return std::nullopt;
            return found->second;
        };
    }
    std::string why(const std::string& path = "/srv/course/tq.cfg", bool folder = false) const {
        return who_else_may_change(path, me, folder, look());
    }
};

TEST(path_trust, owners_and_write_bits_of_the_file_and_of_each_folder) {
    struct {
        const char* entry;
        unsigned owner, mode;
        const char* reason; // "" when no other account can change the file
    } cases[] = {
        {"/srv/course/tq.cfg", me, S_IFREG | 0644, ""},
        {"/srv/course/tq.cfg", me, S_IFREG | 0600, ""},
        {"/srv/course/tq.cfg", root, S_IFREG | 0644, ""},
        {"/srv/course/tq.cfg", other, S_IFREG | 0644,
         "/srv/course/tq.cfg belongs to another account (user 4242)"},
        {"/srv/course/tq.cfg", me, S_IFREG | 0664,
         "/srv/course/tq.cfg may be written by other accounts (mode 664)"},
        {"/srv/course/tq.cfg", me, S_IFREG | 0646,
         "/srv/course/tq.cfg may be written by other accounts (mode 646)"},
        // A sticky bit keeps others from replacing a file, never from writing into it.
        {"/srv/course/tq.cfg", me, S_IFREG | 01666,
         "/srv/course/tq.cfg may be written by other accounts (mode 1666)"},
        {"/srv/course/tq.cfg", me, S_IFDIR | 0755, "/srv/course/tq.cfg is not an ordinary file"},
        {"/srv/course/tq.cfg", me, S_IFIFO | 0644, "/srv/course/tq.cfg is not an ordinary file"},
        {"/srv/course", root, S_IFDIR | 0755, ""},
        {"/srv/course", other, S_IFDIR | 0755,
         "/srv/course belongs to another account (user 4242)"},
        {"/srv/course", me, S_IFDIR | 02770,
         "/srv/course may be written by other accounts (mode 2770)"},
        {"/srv/course", me, S_IFDIR | 0757,
         "/srv/course may be written by other accounts (mode 757)"},
        {"/srv/course", me, S_IFDIR | 01777, ""}, // sticky: others cannot rename tq.cfg
        {"/srv/course", other, S_IFDIR | 01777,
         "/srv/course belongs to another account (user 4242)"}, // its owner still can
        {"/srv", other, S_IFDIR | 0755, "/srv belongs to another account (user 4242)"},
        {"/srv", root, S_IFDIR | 0775, "/srv may be written by other accounts (mode 775)"},
        {"/srv", root, S_IFDIR | 01777, ""},
        {"/", root, S_IFDIR | 0777, "/ may be written by other accounts (mode 777)"},
        {"/", other, S_IFDIR | 0755, "/ belongs to another account (user 4242)"},
        {"/srv", root, S_IFREG | 0755, "/srv is not a folder"},
    };
    for (const auto& c : cases) {
        tree t;
        t.entries[c.entry] = {c.owner, c.mode, {}};
        EXPECT_EQ(t.why(), c.reason) << c.entry << " " << c.owner << " " << std::oct << c.mode;
    }
}

TEST(path_trust, a_sticky_folder_protects_only_what_the_trusted_accounts_own) {
    tree t;
    t.entries["/srv"] = {root, S_IFDIR | 01777, {}};
    EXPECT_EQ(t.why(), "");
    t.entries["/srv/course"] = {other, S_IFDIR | 0755, {}}; // made by another in the shared folder
    EXPECT_EQ(t.why(), "/srv/course belongs to another account (user 4242)");
}

TEST(path_trust, symbolic_links_are_followed_and_their_folders_judged) {
    tree t;
    // tq.cfg -> /etc/tq.cfg: both the link's folder and the target's are looked at.
    t.entries["/etc"] = {root, S_IFDIR | 0755, {}};
    t.entries["/etc/tq.cfg"] = {root, S_IFREG | 0644, {}};
    t.entries["/srv/course/tq.cfg"] = {me, S_IFLNK | 0777, "/etc/tq.cfg"};
    EXPECT_EQ(t.why(), "");
    t.entries["/etc"] = {root, S_IFDIR | 0777, {}};
    EXPECT_EQ(t.why(), "/etc may be written by other accounts (mode 777)");
    t.entries["/etc"] = {root, S_IFDIR | 0755, {}};
    // A link placed by another account is its choice, whatever it points to.
    t.entries["/srv/course/tq.cfg"] = {other, S_IFLNK | 0777, "/etc/tq.cfg"};
    EXPECT_EQ(t.why(), "/srv/course/tq.cfg belongs to another account (user 4242)");
    // A relative link in the middle of the path, then "..": /srv/here -> course/../course.
    t.entries["/srv/course/tq.cfg"] = {me, S_IFREG | 0644, {}};
    t.entries["/srv/here"] = {me, S_IFLNK | 0777, "course/../course"};
    EXPECT_EQ(t.why("/srv/here/tq.cfg"), "");
    t.entries["/srv/course"] = {me, S_IFDIR | 0777, {}};
    EXPECT_EQ(t.why("/srv/here/tq.cfg"), "/srv/course may be written by other accounts (mode 777)");
    // A loop ends the walk.
    t.entries["/srv/loop"] = {me, S_IFLNK | 0777, "/srv/loop"};
    EXPECT_EQ(t.why("/srv/loop"), "/srv/loop has too many symbolic links");
    // A link to a folder is not an ordinary file.
    t.entries["/srv/dir"] = {me, S_IFLNK | 0777, ".."};
    EXPECT_EQ(t.why("/srv/dir"), "/ is not an ordinary file");
}

TEST(path_trust, folders_missing_entries_and_relative_paths) {
    tree t;
    EXPECT_EQ(t.why("/srv/course", true), "");
    EXPECT_EQ(t.why("/srv/course/tq.cfg", true), "/srv/course/tq.cfg is not a folder");
    EXPECT_EQ(t.why("/srv/course/missing"), "/srv/course/missing cannot be looked at");
    EXPECT_EQ(t.why("srv/course/tq.cfg"), "srv/course/tq.cfg is not an absolute path");
    EXPECT_EQ(t.why("/srv/./course//tq.cfg"), "");
    EXPECT_EQ(t.why("/srv/course/.."), "/srv is not an ordinary file");
}

TEST(path_trust, the_disk_is_looked_at_without_following_the_last_link) {
    const auto here = look_on_disk("/proc/self");
    ASSERT_TRUE(here);
    EXPECT_TRUE(S_ISLNK(here->mode));
    EXPECT_FALSE(here->link.empty());
    EXPECT_FALSE(look_on_disk("/no/such/entry"));
    const auto root_folder = look_on_disk("/");
    ASSERT_TRUE(root_folder);
    EXPECT_TRUE(S_ISDIR(root_folder->mode));
}

} // namespace
} // namespace tq
