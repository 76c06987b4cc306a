// The terminal's screen mode: entered once, and always left again: at the normal end, on
// an error, at exit() and on the signals that end a process (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGABRT), whose handlers give the terminal back and then let the signal end the
// process as it would have.
#pragma once

namespace tq::screen::term {

/// Enters screen mode on the controlling terminal: UTF-8 output, keys unechoed and
/// unbuffered with a short Escape delay, keypad and xterm mouse reporting, hidden cursor.
/// Standard error (inherited by the programs run) is held until screen mode ends, then shown.
/// Throws std::runtime_error when standard input or output is not a terminal.
void start_terminal();

/// True once after the process was stopped (Ctrl+Z) and continued: ncurses has taken the
/// terminal back, and what it does not know of (a palette that was set) must be set again.
bool terminal_resumed();

/// Leaves screen mode: the cursor visible, the modes, colours and mouse reporting the
/// terminal had before. Does nothing when screen mode is not on; safe to call twice.
void end_terminal();

} // namespace tq::screen::term
