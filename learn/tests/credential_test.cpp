// Password hashes, their check, and setting the supervisor password from the command line.
#include <gtest/gtest.h>

#include <crypt.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "learn/credential.h"
#include "learn/set_supervisor_password.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "tests/support/faulty_files.h"
#include "tests/support/test_machine.h"

namespace tq::testing {
namespace {

// Makes a hash with a chosen crypt method, which hash_password offers no way to ask for. The null
// random bytes and the cost of 0 leave the salt and the default cost to the library. A method it
// doesn't support gives an empty string, which the caller must check for before it trusts a failed
// match.
std::string hash_with(const char* method, const std::string& password) {
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn(method, 0, nullptr, 0, salt, sizeof salt)) return {};
    crypt_data data{};
    const char* hash = crypt_rn(password.c_str(), salt, &data, sizeof data);
    // The hash lies inside the local `data`, so it must be copied into the returned string before
    // the function ends. crypt_rn returns null on failure.
    return hash ? hash : "";
}

TEST(credential, new_hashes_are_yescrypt_with_fresh_salts) {
    const std::string a = hash_password("tulip");
    const std::string b = hash_password("tulip");
    EXPECT_TRUE(a.starts_with("$y$")) << a;
    // The same password gives two texts because each carries its own random salt. Both still
    // match, since the check takes the salt from the stored hash.
    EXPECT_NE(a, b);
    EXPECT_TRUE(password_matches("tulip", a));
    EXPECT_TRUE(password_matches("tulip", b));
}

TEST(credential, any_method_crypt_knows_is_accepted) {
    // The prefixes stand for yescrypt, SHA-512, SHA-256 and bcrypt, so a hash made by another tool
    // with one of these works as a setting.
    for (const char* method : {"$y$", "$6$", "$5$", "$2b$"}) {
        const std::string hash = hash_with(method, "Open Sesame!");
        ASSERT_FALSE(hash.empty()) << method;
        EXPECT_TRUE(password_matches("Open Sesame!", hash)) << method;
        EXPECT_FALSE(password_matches("open sesame!", hash)) << method;
        EXPECT_FALSE(password_matches("Open Sesame", hash)) << method;
        EXPECT_FALSE(password_matches("", hash)) << method;
    }
}

TEST(credential, settings_that_are_no_hash_never_match) {
    const std::string hash = hash_password("tulip");
    // "*0" is a text crypt uses to signal failure, and "tulip" is the password itself, which a
    // plain text comparison would accept. The last two are a real hash one character short and one
    // too long, so the check has to compare the full length.
    for (const std::string& setting :
         {std::string(), std::string("*"), std::string("*0"), std::string("tulip"),
          std::string("$y$"), hash.substr(0, hash.size() - 1), hash + "x"})
        EXPECT_FALSE(password_matches("tulip", setting)) << setting;
}

TEST(credential, typable_passwords_are_printable_ascii_up_to_the_field_width) {
    EXPECT_TRUE(typable_password("a"));
    // '~' is the last printable ASCII character, here at exactly the longest length. One character
    // more is refused below, as are a tab and the two UTF-8 bytes of an accented letter.
    EXPECT_TRUE(typable_password(std::string(max_password_length, '~')));
    EXPECT_TRUE(typable_password("two words"));
    EXPECT_FALSE(typable_password(""));
    EXPECT_FALSE(typable_password(std::string(max_password_length + 1, 'a')));
    EXPECT_FALSE(typable_password("tab\there"));
    EXPECT_FALSE(typable_password("caf\xC3\xA9"));
}

TEST(credential, wipe_clears_the_text_and_its_spare_room) {
    std::string secret = "a long secret that does not fit a small string buffer";
    secret.resize(3); // the rest still lies in the buffer
    // Pointer and capacity are taken before the wipe, because afterwards the string can no longer
    // tell where the old text lay.
    const char* buffer = secret.data();
    const std::size_t room = secret.capacity();
    wipe(secret);
    EXPECT_TRUE(secret.empty());
    // Has to be an ASSERT: if wipe had swapped the buffer for another, the loop below would read
    // freed memory.
    ASSERT_EQ(secret.data(), buffer);
    for (std::size_t i = 0; i < room; ++i) EXPECT_EQ(buffer[i], '\0') << i;
}

// Runs the command with these bytes on its standard input (a pipe, not a terminal).
struct set_password : ::testing::Test {
    test_machine m;
    std::ostringstream messages;
    // The first value is `reset`, the second the user who asks. The default is the account running
    // the test, which also owns the files the test writes.
    password_change how{false, static_cast<unsigned>(::geteuid())};
    int run_with_input(const std::string& input) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        // Nothing reads the pipe yet, so the input has to fit its buffer or this write would block
        // for good. Closing the write end afterwards is what lets the command see the end of
        // input.
        EXPECT_EQ(::write(fds[1], input.data(), input.size()),
                  static_cast<ssize_t>(input.size()));
        ::close(fds[1]);
        const int status = set_supervisor_password(files(), fds[0], messages, how);
        ::close(fds[0]);
        return status;
    }
    std::string stored() { return read_setting(files(), supervisor_setting).value_or(""); }
};

TEST_F(set_password, writes_a_hash_and_keeps_the_other_lines) {
    m.write_file("tq.cfg", "# course settings\nprinter = printouts\nsupervisor = " +
                               hash_password("old one") + "\n");
    // A password is already set, so the first line is the current one and the new one follows
    // twice.
    EXPECT_EQ(run_with_input("old one\ntulip bulb\ntulip bulb\n"), 0) << messages.str();
    const std::string hash = stored();
    EXPECT_TRUE(hash.starts_with("$y$")) << hash;
    EXPECT_TRUE(password_matches("tulip bulb", hash));
    const std::string file = m.read_file("tq.cfg");
    EXPECT_NE(file.find("# course settings"), std::string::npos);
    EXPECT_EQ(read_setting(files(), "printer"), "printouts");
    EXPECT_EQ(file.find("tulip"), std::string::npos);
    EXPECT_EQ(messages.str().find("tulip"), std::string::npos);
}

TEST_F(set_password, one_line_is_enough_and_a_missing_file_is_created) {
    // No password is set yet, so no current one is expected. The "\r" must be dropped with the
    // line end, or "tulip" would not match afterwards.
    EXPECT_EQ(run_with_input("tulip\r\n"), 0) << messages.str();
    EXPECT_TRUE(password_matches("tulip", stored()));
    EXPECT_EQ(run_with_input("tulip\ndaisy"), 0) << messages.str(); // no last line end
    EXPECT_TRUE(password_matches("daisy", stored()));
}

TEST_F(set_password, refusals_change_nothing) {
    m.write_file("tq.cfg", "supervisor = keep\n");
    // With `reset` the current password isn't asked for, so the refusals come from the new one: no
    // input, an empty line, two lines that differ, one character too many, and a letter outside
    // ASCII.
    how.reset = true;
    for (const std::string& input :
         {std::string(), std::string("\n"), std::string("tulip\ntulips\n"),
          std::string(max_password_length + 1, 'a') + "\n", std::string("caf\xC3\xA9\n")}) {
        EXPECT_EQ(run_with_input(input), 1) << input;
        EXPECT_EQ(stored(), "keep");
    }
}

TEST_F(set_password, a_set_password_changes_only_with_the_current_one) {
    const std::string old_hash = hash_password("old one");
    m.write_file("tq.cfg", "supervisor = " + old_hash + "\n");
    // The first line is read as the current password, so "tulip" twice fails even though the two
    // lines agree. "Old One" fails on its capitals.
    for (const std::string& input : {std::string("tulip\ntulip\n"), std::string("Old One\ntulip\n"),
                                     std::string(), std::string("\n")}) {
        EXPECT_EQ(run_with_input(input), 1) << input;
        EXPECT_EQ(stored(), old_hash) << input;
    }
    EXPECT_NE(messages.str().find("not the current supervisor password"), std::string::npos);

    EXPECT_EQ(run_with_input("old one\ntulip\ntulip\n"), 0) << messages.str();
    EXPECT_TRUE(password_matches("tulip", stored()));
    how.reset = true; // the owner of tq.cfg, who has forgotten it
    EXPECT_EQ(run_with_input("daisy\ndaisy\n"), 0) << messages.str();
    EXPECT_TRUE(password_matches("daisy", stored()));
}

TEST_F(set_password, a_settings_file_of_another_user_is_never_replaced) {
    const std::string before = "supervisor = " + hash_password("old one") + "\n";
    m.write_file("tq.cfg", before);
    const auto path = m.folder() / "tq.cfg";
    struct {
        unsigned owner, user;
        bool reset;
        int status;
    } cases[] = {
        {4242, 4343, false, 1}, // a student, with the right current password even
        {4242, 4343, true, 1},  // a student asking for a reset
        {4242, 4242, true, 0},  // the owner
        {4242, 0, true, 0},     // root
    };
    for (const auto& c : cases) {
        m.write_file("tq.cfg", before);
        // Giving a file away needs root, so under an ordinary account the whole test is skipped
        // here.
        if (::chown(path.c_str(), c.owner, c.owner) != 0) GTEST_SKIP() << "cannot give away files";
        how = {c.reset, c.user};
        // The case without a reset supplies the right current password, which leaves the file's
        // owner as the reason for the refusal.
        const char* input = c.reset ? "tulip\ntulip\n" : "old one\ntulip\ntulip\n";
        EXPECT_EQ(run_with_input(input), c.status) << c.user << messages.str();
        if (c.status != 0) {
            EXPECT_EQ(m.read_file("tq.cfg"), before) << c.user;
        }
    }
}

TEST_F(set_password, the_password_is_never_kept_where_the_programs_would_ignore_it) {
    const std::string folder = m.folder().string();
    const std::string before = "supervisor = " + hash_password("old one") + "\n";
    how.places.config.clear();
    struct {
        unsigned folder_mode, file_mode;
        // Follows the folder's path in the expected message: the first text speaks of the folder
        // itself, the second goes on to name the file in it.
        const char* why;
    } cases[] = {
        {02770, 0644, " may be written by other accounts (mode 2770)"}, // the class's folder
        {0700, 0664, "/tq.cfg may be written by other accounts (mode 664)"},
    };
    for (const auto& c : cases) {
        m.write_file("tq.cfg", before);
        ::chmod((folder + "/tq.cfg").c_str(), c.file_mode);
        ::chmod(folder.c_str(), c.folder_mode);
        // Messages pile up over the runs, so they are emptied to make sure the text found below
        // belongs to this case.
        messages.str("");
        how.reset = true;
        EXPECT_EQ(run_with_input("tulip\ntulip\n"), 1) << c.why;
        ::chmod(folder.c_str(), 0700);
        EXPECT_EQ(m.read_file("tq.cfg"), before) << c.why;
        EXPECT_NE(messages.str().find(folder + c.why + ", so the programs would ignore it"),
                  std::string::npos)
            << messages.str();
    }
}

TEST_F(set_password, tq_config_or_the_system_folder_keeps_it_outside_the_course_folder) {
    const std::string outside = m.folder().string() + "-outside";
    std::filesystem::create_directories(outside);
    how.places.config = outside + "/maths.cfg";
    EXPECT_EQ(run_with_input("tulip\n"), 0) << messages.str();
    EXPECT_NE(messages.str().find("set in " + outside + "/maths.cfg"), std::string::npos);
    EXPECT_FALSE(m.has_file("tq.cfg"));
    // Reads with the same places the command wrote to; stored() would look in the default ones.
    EXPECT_TRUE(password_matches("tulip", read_setting(files(), supervisor_setting, how.places).value_or("")));

    how.places.config.clear();
    how.places.system_root = outside;
    const settings_file system = system_settings_file(files(), how.places);
    std::filesystem::create_directories(system.folder);
    // One line is enough again, because the system file is a new place that holds no password yet,
    // whatever maths.cfg contains.
    EXPECT_EQ(run_with_input("daisy\n"), 0) << messages.str();
    EXPECT_TRUE(password_matches("daisy", read_setting(files(), supervisor_setting, how.places).value_or("")));
    EXPECT_FALSE(m.has_file("tq.cfg"));
    // This folder lies beside the machine's own folder, not in it, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

TEST_F(set_password, the_settings_are_written_under_the_folder_lock) {
    auto& faults = wrap_files();
    EXPECT_EQ(run_with_input("tulip\n"), 0) << messages.str();
    EXPECT_TRUE(faults.only_under_lock("replace tq.cfg"));
    faults.lock_problem = "locked";
    EXPECT_EQ(run_with_input("old one\n"), 1);
    // With a reset "daisy" would be accepted, so this refusal can come from the lock alone.
    how.reset = true;
    EXPECT_EQ(run_with_input("daisy\n"), 1);
    EXPECT_TRUE(password_matches("tulip", stored()));
}

} // namespace
} // namespace tq::testing
