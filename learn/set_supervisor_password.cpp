// Setting the supervisor password from the command line: unechoed terminal input, or lines of
// standard input for scripts; the hash goes into "tq.cfg".
#include "learn/set_supervisor_password.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "learn/credential.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace tq {

namespace {

// Terminal echo is off while a password is typed; a signal that ends the program meanwhile
// puts the terminal back first.
int echo_fd = -1;
// Shared with the signal handler, which can reach no local variable. It holds real settings only
// while echo_fd is not negative.
termios saved_terminal{};

void restore_echo() {
    if (echo_fd >= 0) tcsetattr(echo_fd, TCSAFLUSH, &saved_terminal);
}

// Restores the default action and raises the signal again, so that the program still ends by that
// signal and its parent sees the true cause.
void restore_and_reraise(int signal_number) {
    restore_echo();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Keeps echo off for the lifetime of one object. The saved state is global, so two of these must
// not be alive at once.
class echo_off {
public:
    explicit echo_off(int fd) {
        // When the settings cannot be read, echo_fd stays -1 and the destructor leaves the
        // terminal alone.
        if (tcgetattr(fd, &saved_terminal) != 0) return;
        echo_fd = fd;
        // The handlers go in after the settings are saved and before echo is turned off, so a
        // signal at any point in between finds something valid to restore.
        for (int s : ending_signals) ::signal(s, restore_and_reraise);
        termios quiet = saved_terminal;
        // ECHONL is cleared as well, so the Enter key is not echoed either; prompt_unechoed writes
        // that line break itself.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
        tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    ~echo_off() {
        restore_echo();
        echo_fd = -1;
        for (int s : ending_signals) ::signal(s, SIG_DFL);
    }
    echo_off(const echo_off&) = delete;
    echo_off& operator=(const echo_off&) = delete;
};

// One line of the descriptor without its line end; nullopt at end of input before any
// character. Built in one reserved buffer, so that no stale copy of it is left behind.
std::optional<std::string> read_secret_line(int fd) {
    std::string line;
    line.reserve(256);
    bool any = false;
    for (;;) {
        char c = 0;
        // Reads one byte at a time, because a larger read could swallow the following lines, which
        // the next call needs when a script pipes in several passwords.
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0) break;
        // Tells an empty line, which returns an empty string, from the end of input, which returns
        // nullopt.
        any = true;
        if (c == '\n') break;
        // Characters that would fill the reserved buffer are dropped: with a capacity of exactly
        // 256, the line stops at 255. Growing it would move the text and leave the old buffer
        // behind unwiped.
        if (line.size() + 1 < line.capacity()) line += c;
    }
    // Input with CR LF line ends would otherwise add an invisible character to the password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!any) return std::nullopt;
    return line;
}

std::optional<std::string> prompt_unechoed(int fd, std::ostream& messages,
                                           const char* prompt) {
    messages << prompt << std::flush;
    echo_off quiet(fd);
    std::optional<std::string> line = read_secret_line(fd);
    messages << '\n';
    return line;
}

// Holds every secret of one password change, so that its destructor wipes them on whichever return
// is taken. New secrets should be added here rather than as locals.
struct wiped_texts {
    std::optional<std::string> current, first, second;
    std::string hash;
    ~wiped_texts() {
        if (current) wipe(*current);
        if (first) wipe(*first);
        if (second) wipe(*second);
        wipe(hash);
    }
};

// Who may change a settings file: its owner, or root; anyone when there is no file yet.
bool may_replace_settings(const settings_file& file, unsigned user) {
    const auto owner = settings_owner(file);
    return !owner || user == 0 || *owner == user;
}

bool write_credential(file_system& course, const settings_file& where, const std::string& hash) {
    // The course's own folder is written through the file system passed in; any other folder needs
    // one opened for it, and the file's name is then given explicitly.
    if (where.folder == course.directory()) return write_setting(course, supervisor_setting, hash);
    const auto there = make_disk_files(where.folder);
    return write_setting(*there, supervisor_setting, hash, where.name);
}

} // namespace

// Checks everything before it writes: the owner of the file, whether the file is fit to hold the
// hash, the current password, then the new one. write_credential is the last step that can fail.
// Returns 0 on success and 1 on any refusal, with the reason in messages.
int set_supervisor_password(file_system& files, int input, std::ostream& messages,
                            const password_change& how) {
    wiped_texts t;
    settings_places places = how.places;
    // The lookup must judge the places for the user who is making the change, so the id is filled
    // in before credential_file is called.
    places.user = how.user;
    const settings_file where = credential_file(files, places);
    if (!may_replace_settings(where, how.user)) {
        messages << where.path()
                 << " belongs to another user: only its owner (or root) can change the "
                    "password; nothing was changed.\n";
        return 1;
    }
    if (const std::string why = unfit_for_credential(where, places); !why.empty()) {
        messages << "The supervisor password cannot be kept in " << where.path() << ": " << why
                 << ", so the programs would ignore it; nothing was changed. Keep it in "
                 << system_settings_file(files, places).path()
                 << " (root makes its folder) or in a file named by TQ_CONFIG; see tqlearn(1).\n";
        return 1;
    }
    const std::string current_hash = read_setting(files, supervisor_setting, places).value_or("");
    // With no password set yet, or with the reset option, nothing is asked here. A script
    // therefore supplies three lines when a current password is needed, and otherwise two.
    if (!current_hash.empty() && !how.reset) {
        t.current = isatty(input) ? prompt_unechoed(input, messages, "Current supervisor password: ")
                                  : read_secret_line(input);
        if (!t.current || !password_matches(*t.current, current_hash)) {
            messages << "That is not the current supervisor password; nothing was changed. "
                        "The owner of tq.cfg can set a new one with "
                     << set_password_option << " " << reset_option << ".\n";
            return 1;
        }
    }
    if (isatty(input)) {
        t.first = prompt_unechoed(input, messages, "New supervisor password: ");
        if (t.first) t.second = prompt_unechoed(input, messages, "Type it again: ");
        if (!t.second) t.second.emplace(); // ended early: never matches a non-empty password
    } else {
        t.first = read_secret_line(input);
        // Without a second line this stays nullopt and the comparison below is skipped, so a
        // script may give the new password just once.
        t.second = read_secret_line(input);
    }
    // Must come before the comparison, which dereferences the first entry.
    if (!t.first || t.first->empty()) {
        messages << "No password was given; nothing was changed.\n";
        return 1;
    }
    if (t.second && *t.second != *t.first) {
        messages << "The two passwords differ; nothing was changed.\n";
        return 1;
    }
    if (!typable_password(*t.first)) {
        messages << "The password must be 1 to " << max_password_length
                 << " printable ASCII characters (letters, digits, punctuation, spaces), "
                    "as the login box takes them; nothing was changed.\n";
        return 1;
    }
    t.hash = hash_password(*t.first);
    // An empty hash signals failure. Stored, it would read as "no password set" in the check of
    // the current password above.
    if (t.hash.empty()) {
        messages << "No password hash could be made; nothing was changed.\n";
        return 1;
    }
    if (!write_credential(files, where, t.hash)) {
        messages << "Could not write " << where.path()
                 << " (the folder may be read-only or busy); nothing was changed.\n";
        return 1;
    }
    messages << "The supervisor password is set in " << where.path() << ".\n";
    return 0;
}

} // namespace tq
