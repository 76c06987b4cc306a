// Settings files: reading values, rewriting one setting while keeping the rest, the places
// outside the course folder, and the settings a file that others could change may not set.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "platform/machine.h"
#include "platform/settings.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

// Settings text goes into a temporary course folder and the lookup functions must answer for it,
// first by reading and rewriting alone, then with a `settings_places` that also says who may
// change what. The second group runs on `owned_course`, whose `look` replaces the owner of a path
// but keeps its mode, so ownership is tested without root. A lookup tries the file named by
// `config`, then the system file, then the course file, and decides for one setting at a time. A
// refused value leaves a notice in `ignored`. The last test goes back to the owners on the disk.
TEST(settings, read_cases) {
    testing::test_machine m;
    EXPECT_EQ(read_setting(files(), "printer"), std::nullopt) << "no file";
    // The file is in capitals while other tests write tq.cfg: both spellings are found. The text
    // mixes line endings, and its last line has none.
    m.write_file("TQ.CFG", "# printer = commented\r\n"
                           "  printer =  |lp -o raw  \r\n"
                           "empty=\n"
                           "novalue\n"
                           "Supervisor=$y$j9T$abc=def\n"
                           "\tspaced\t=\tyes\t");
    // Blanks around the value and the carriage return go, the blanks inside it stay.
    EXPECT_EQ(read_setting(files(), "printer"), "|lp -o raw");
    // An empty value is still a value; a line without "=" sets nothing and reads like a missing
    // one.
    EXPECT_EQ(read_setting(files(), "empty"), "");
    EXPECT_EQ(read_setting(files(), "novalue"), std::nullopt);
    // The first "=" alone divides name from value, so the later one stays in the value. Capitals
    // in the name do not matter.
    EXPECT_EQ(read_setting(files(), "supervisor"), "$y$j9T$abc=def");
    EXPECT_EQ(read_setting(files(), "spaced"), "yes");
    EXPECT_EQ(read_setting(files(), "missing"), std::nullopt);
}

TEST(settings, write_replaces_one_setting_and_keeps_every_other_line) {
    testing::test_machine m;
    m.write_file("tq.cfg", "# site settings\nprinter = out.txt\n\nsupervisor = old\n"
                           "supervisor = older\n");
    // The new value takes the place of the first supervisor line and the second one is dropped, so
    // that one answer is left in the file.
    EXPECT_TRUE(write_setting(files(), "supervisor", "$y$new"));
    EXPECT_EQ(m.read_file("tq.cfg"),
              "# site settings\nprinter = out.txt\n\nsupervisor = $y$new\n");
    // A name the file does not hold yet is added, and the settings already there still read the
    // same.
    EXPECT_TRUE(write_setting(files(), "colour", "blue"));
    EXPECT_EQ(read_setting(files(), "colour"), "blue");
    EXPECT_EQ(read_setting(files(), "printer"), "out.txt");
}

TEST(settings, write_creates_the_file_and_refuses_line_breaks) {
    testing::test_machine m;
    EXPECT_TRUE(write_setting(files(), "printer", "p/"));
    EXPECT_EQ(m.read_file("tq.cfg"), "printer = p/\n");
    // Written as it stands, this value would become two lines, the second setting the supervisor
    // password.
    EXPECT_FALSE(write_setting(files(), "printer", "x\nsupervisor = injected"));
    // Reading divides at the first "=", so this name would come back as "a" with the value "b =
    // x".
    EXPECT_FALSE(write_setting(files(), "a=b", "x"));
    EXPECT_FALSE(write_setting(files(), "", "x"));
    EXPECT_EQ(m.read_file("tq.cfg"), "printer = p/\n");
}

namespace fs = std::filesystem;

// Neither is 0, which stands for root. The accounts need not exist, because the numbers are only
// put into what `look` answers.
constexpr unsigned me = 4343, other = 4242;

// The course folder of a test machine and a system settings folder beside it, with made-up
// owners: the course folder and its files belong to the running account `me`, everything else
// to root, unless `owners` says otherwise. Modes are the disk's own.
struct owned_course {
    // Declared before `course`, whose initial value asks it for the folder.
    testing::test_machine m;
    // `look` compares paths as text, so links in the path of the temporary folder are resolved
    // here once.
    std::string course = fs::canonical(m.folder()).string();
    std::map<std::string, unsigned> owners;
    settings_places places;
    std::string system_root = (fs::temp_directory_path() / "tq-etc-XXXXXX").string();
    owned_course() {
        // mkdtemp writes the real name over the X's in place, so this comes before `system_root`
        // is copied into `places`.
        if (!::mkdtemp(system_root.data())) throw std::runtime_error("no temporary folder");
        places.user = me;
        places.system_root = system_root; // no system file unless a test makes one
        // `owners` is consulted at each call, so a test may change it after construction. A path
        // that is not on the disk stays absent.
        places.look = [this](const std::string& path) -> std::optional<path_entry> {
            auto entry = look_on_disk(path);
            if (!entry) return entry;
            const auto owner = owners.find(path);
            // The added slash keeps a neighbour out: with the course at /tmp/ab, /tmp/abc/x is not
            // inside.
            const bool inside = path == course || path.starts_with(course + "/");
            entry->owner = owner != owners.end() ? owner->second : inside ? me : 0;
            return entry;
        };
    }
    ~owned_course() { fs::remove_all(system_root); }
    // `look` holds the address of this object, and a second owner would remove the same system
    // folder again.
    owned_course(const owned_course&) = delete;
    owned_course& operator=(const owned_course&) = delete;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void chmod(const std::string& path, unsigned mode) const {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }
};

TEST(trusted_settings, a_command_or_the_password_is_taken_only_from_a_file_no_other_account_can_change) {
    constexpr unsigned root = 0;
    // Whoever may write the folder can put another file in place of this one, so the folder counts
    // as much as the file. A sticky folder (01777) lets only the owner of an entry, the owner of
    // the folder or root rename or remove it: it passes when it belongs to the running account,
    // and fails when it belongs to another.
    struct {
        const char* what;
        unsigned folder_owner, folder_mode, file_owner, file_mode;
        bool taken;
    } cases[] = {
        {"the running account's file", me, 0755, me, 0644, true},
        {"root's file", me, 0755, root, 0644, true},
        {"another account's file", me, 0755, other, 0644, false},
        {"a file the group may write", me, 0755, me, 0664, false},
        {"a file anyone may write", me, 0755, me, 0666, false},
        {"a folder of root", root, 0755, me, 0644, true},
        {"a folder of another account", other, 0755, me, 0644, false},
        {"a folder the class may write (docs/security.md)", me, 02770, me, 0644, false},
        {"a folder anyone may write", me, 0777, me, 0644, false},
        {"a sticky folder anyone may write", me, 01777, me, 0644, true},
        {"another account's file in a sticky folder", me, 01777, other, 0644, false},
        {"a sticky folder of another account", other, 01777, me, 0644, false},
    };
    for (const auto& c : cases) {
        owned_course t;
        // The printer value is a command, since it begins with "|". A plain target inside the
        // course would be taken even from a file others can change.
        t.m.write_file("tq.cfg", "printer = |id > /tmp/x; cat > /dev/null\nsupervisor = $y$hash\n");
        const std::string file = t.course + "/tq.cfg";
        t.owners = {{t.course, c.folder_owner}, {file, c.file_owner}};
        t.chmod(file, c.file_mode);
        t.chmod(t.course, c.folder_mode);
        const auto printer = find_setting(files(), printer_setting, t.places);
        const auto password = find_setting(files(), supervisor_setting, t.places);
        EXPECT_EQ(printer.value.has_value(), c.taken) << c.what;
        EXPECT_EQ(password.value.has_value(), c.taken) << c.what;
        // `find_setting` reports on the one setting asked for, `ignored_settings` on both, hence
        // one notice against two.
        EXPECT_EQ(printer.ignored.size(), c.taken ? 0u : 1u) << c.what;
        EXPECT_EQ(ignored_settings(files(), t.places).size(), c.taken ? 0u : 2u) << c.what;
        t.chmod(t.course, 0700);
    }
}

TEST(trusted_settings, the_notice_says_which_file_and_why) {
    owned_course t;
    t.m.write_file("tq.cfg", "printer = |lp\nsupervisor = $y$hash\n");
    // The fault lies with the folder, so the notice names the folder as the reason and gives its
    // mode in octal, the set-group-ID digit included.
    t.chmod(t.course, 02770);
    EXPECT_EQ(ignored_settings(files(), t.places),
              (std::vector<std::string>{
                  "The printer setting of " + t.course + "/tq.cfg is ignored: " + t.course +
                      " may be written by other accounts (mode 2770).",
                  "The supervisor password of " + t.course + "/tq.cfg is ignored: " + t.course +
                      " may be written by other accounts (mode 2770)."}));
    t.chmod(t.course, 0700);
}

TEST(trusted_settings, a_printer_inside_the_course_folder_is_taken_from_any_file) {
    owned_course t;
    t.chmod(t.course, 0777);
    // A relative target is followed part by part: "a/../../b" goes one down, back to the course,
    // then above it, and is refused. A command or an absolute path is refused too, as the open
    // folder makes the file one that others can change.
    struct {
        const char* target;
        bool taken;
    } cases[] = {
        {"printouts/", true},       {"paper/today.prn", true}, {"|lp -o raw", false},
        {"/home/teacher/.bashrc", false}, {"../elsewhere/", false}, {"a/../../b", false},
    };
    for (const auto& c : cases) {
        t.m.write_file("tq.cfg", std::string("printer = ") + c.target + "\n");
        EXPECT_EQ(read_setting(files(), printer_setting, t.places).has_value(), c.taken) << c.target;
    }
    // Other settings are ordinary: any file sets them.
    t.m.write_file("tq.cfg", "colour = blue\n");
    EXPECT_EQ(read_setting(files(), "colour", t.places), "blue");
    t.chmod(t.course, 0700);
}

TEST(trusted_settings, tq_config_then_the_system_file_then_the_course_folder) {
    owned_course t;
    t.m.write_file("tq.cfg", "printer = |course\nsupervisor = course\n");
    // `course` begins with a slash, so plain joining repeats its whole path below the system root:
    // /tmp/tq-etc-1 and /tmp/c give /tmp/tq-etc-1/tmp/c.
    const std::string system_folder = t.places.system_root + t.course;
    fs::create_directories(system_folder);
    // Both paths are answered while the folder is there but the file is not yet.
    EXPECT_EQ(system_settings_file(files(), t.places).path(), system_folder + "/tq.cfg");
    EXPECT_EQ(credential_file(files(), t.places).path(), system_folder + "/tq.cfg");
    {
        // The unnamed stream ends with the statement, so the text is on the disk before the next
        // lookup.
        std::ofstream(system_folder + "/tq.cfg") << "printer = |system\n";
    }
    EXPECT_EQ(read_setting(files(), printer_setting, t.places), "|system");
    // The system file sets no password, so this one setting falls through to the course file.
    EXPECT_EQ(read_setting(files(), supervisor_setting, t.places), "course");
    t.places.config = t.course + "/mine.cfg";
    EXPECT_EQ(credential_file(files(), t.places).path(), t.course + "/mine.cfg");
    t.m.write_file("mine.cfg", "supervisor = mine\n");
    EXPECT_EQ(read_setting(files(), supervisor_setting, t.places), "mine");
    // `config` wins only for what its file sets; the printer still comes from the system file.
    EXPECT_EQ(read_setting(files(), printer_setting, t.places), "|system");

    // The course folder opened to the class: its file may no longer set either, the places
    // outside it still do.
    t.places.config.clear();
    t.chmod(t.course, 02770);
    EXPECT_EQ(read_setting(files(), printer_setting, t.places), "|system");
    // No file outside the course sets the password now, so the lookup ends with no value and one
    // notice.
    const auto password = find_setting(files(), supervisor_setting, t.places);
    EXPECT_EQ(password.value, std::nullopt);
    ASSERT_EQ(password.ignored.size(), 1u);
    EXPECT_TRUE(password.ignored[0].starts_with("The supervisor password of " + t.course + "/tq.cfg"));
    t.chmod(t.course, 0700);
}

TEST(trusted_settings, a_file_is_judged_in_every_spelling_of_its_name) {
    owned_course t;
    t.m.write_file("tq.cfg", "printer = |lp\n");
    t.m.write_file("TQ.CFG", "printer = |lp\n");
    // tq.cfg alone would pass, but the other spelling belongs to another account and that is
    // enough to refuse the setting.
    t.owners[t.course + "/TQ.CFG"] = other;
    EXPECT_EQ(read_setting(files(), printer_setting, t.places), std::nullopt);
    t.owners.clear();
    EXPECT_EQ(read_setting(files(), printer_setting, t.places), "|lp");
}

TEST(trusted_settings, the_disk_owners_are_those_chown_gives) {
    testing::test_machine m;
    m.write_file("tq.cfg", "printer = |lp\n");
    settings_places places = process_settings_places();
    // Without this, a file named by the process's own `config` would be asked before the one
    // written here.
    places.config.clear();
    EXPECT_EQ(read_setting(files(), printer_setting, places), "|lp");
    const std::string file = (m.folder() / "tq.cfg").string();
    // Giving a file away normally takes root, so other accounts skip the rest.
    if (::chown(file.c_str(), 4242, 4242) != 0) GTEST_SKIP() << "cannot give away files";
    // When the tests run as 4242 the file would still be their own, so another user is assumed.
    if (places.user == 4242) places.user = 4343;
    EXPECT_EQ(read_setting(files(), printer_setting, places), std::nullopt);
}

} // namespace
} // namespace tq
