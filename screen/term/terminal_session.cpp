// Entering and leaving the terminal's screen mode, and the signal handlers that leave it.
#include "screen/term/terminal_session.h"

#include <ncurses.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <stdexcept>

#include "screen/term/key_sequences.h"

namespace tq::screen::term {
namespace {

volatile std::sig_atomic_t active = 0;
volatile std::sig_atomic_t resumed = 0;

// While the screen is shown, what this process and its programs write to standard error is
// held in a file (messages would break into the screen) and shown once the terminal is back.
int saved_error_output = -1;
int held_error_output = -1;

void hold_error_output() {
    std::FILE* held = std::tmpfile();
    if (!held) return;
    saved_error_output = dup(STDERR_FILENO);
    held_error_output = fileno(held);
    if (saved_error_output < 0 || dup2(held_error_output, STDERR_FILENO) < 0) {
        std::fclose(held);
        held_error_output = -1;
    }
}

// Only calls that are safe in a signal handler.
void release_error_output() {
    if (held_error_output < 0) return;
    dup2(saved_error_output, STDERR_FILENO);
    close(saved_error_output);
    char buffer[4096];
    ssize_t n;
    lseek(held_error_output, 0, SEEK_SET);
    while ((n = read(held_error_output, buffer, sizeof buffer)) > 0)
        if (write(STDERR_FILENO, buffer, std::size_t(n)) != n) break;
    close(held_error_output);
    held_error_output = saved_error_output = -1;
}

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

void on_ending_signal(int signal_number) {
    end_terminal();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// ncurses leaves the terminal when the process is stopped (Ctrl+Z) and takes it back when
// it continues; what ncurses does not know of (the palette) is set again on notice.
void on_continue(int) { resumed = 1; }

void use_utf8_locale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// How long a lone Escape waits for the rest of a key sequence: TQ_ESCDELAY, else ncurses'
// own ESCDELAY, in milliseconds. 25 ms locally: at 5 ms a loaded machine split sequences
// that tmux wrote at start-up, and the program took their Escape for a key; over SSH the
// bytes of one sequence can arrive further apart.
int escape_delay_ms() {
    for (const char* name : {"TQ_ESCDELAY", "ESCDELAY"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        char* end = nullptr;
        const long ms = std::strtol(value, &end, 10);
        if (*end == '\0' && ms >= 0 && ms <= 10000) return static_cast<int>(ms);
    }
    return std::getenv("SSH_CONNECTION") ? 50 : 25;
}

} // namespace

void start_terminal() {
    if (active) return;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw std::runtime_error("the terminal display needs a terminal on standard input and "
                                 "output");
    use_utf8_locale();
    // Installed before ncurses starts, so that ncurses leaves these signals to us.
    for (int s : ending_signals) std::signal(s, on_ending_signal);
    std::signal(SIGCONT, on_continue);
    static bool registered = false;
    if (!registered) std::atexit(end_terminal);
    registered = true;

    set_escdelay(escape_delay_ms());
    if (!initscr()) throw std::runtime_error("the terminal cannot be set up");
    // Until the screen has once been left and taken back, ncurses sends its output at every
    // cursor movement; after one such round each update leaves in a single write.
    endwin();
    refresh();
    active = 1;
    hold_error_output();
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    typeahead(-1);
    keypad(stdscr, TRUE);
    learn_key_sequences();
    meta(stdscr, TRUE);
    curs_set(0);
    mouseinterval(0);
    // Clicks that arrive together are merged by ncurses into click and double-click events.
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED |
                  BUTTON1_TRIPLE_CLICKED,
              nullptr);
}

bool terminal_resumed() {
    if (!resumed) return false;
    resumed = 0;
    return true;
}

void end_terminal() {
    if (!active) return;
    active = 0;
    mousemask(0, nullptr);
    curs_set(1);
    endwin();
    release_error_output();
}

} // namespace tq::screen::term
