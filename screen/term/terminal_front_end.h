// The terminal front end of tqscreen (the default): draws the screen model with ncursesw in
// the EGA colours, code page 437 as Unicode and PNG pictures as half blocks, with the
// terminal's cursor at the text cursor of a field being edited, and reads keys and xterm
// mouse clicks. A terminal under 80 x 25 shows a message until it is enlarged.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <vector>
#include <string>

#include "platform/unique_fd.h"
#include "screen/front_end.h"
#include "screen/term/click_tracker.h"
#include "screen/term/terminal_palette.h"

namespace tq::screen::term {

class terminal_front_end : public front_end {
public:
    /// Puts the terminal into screen mode; throws std::runtime_error without a terminal.
    terminal_front_end();
    ~terminal_front_end() override;
    terminal_front_end(const terminal_front_end&) = delete;
    terminal_front_end& operator=(const terminal_front_end&) = delete;

    void draw(const screen_model& screen) override;
    std::optional<input_event> next_event(const screen_model& screen, int timeout_ms) override;
    /// Readable while the terminal has input or events read from it wait to be taken.
    int event_descriptor() const override;
    /// Follows a resize of the terminal while the program is busy (no keys are read then).
    std::optional<input_event> busy(const screen_model& screen) override;
    /// The first key typed while the program is busy; mouse events before it are dropped.
    std::optional<key_press> key_while_busy(const screen_model& screen) override;
    bool key_pending(const screen_model& screen) override;
    /// Until the notice is due to go; no limit without one (resizes and a continue after
    /// Ctrl+Z make the event descriptor readable).
    int idle_wait_ms() const override;
    /// Shows the notice on the bottom line for notice_ms, then the screen again.
    void notice(const std::string& text) override;
    void beep() override;
    void finish() override;

private:
    bool too_small() const;
    void draw_too_small();
    /// The cells of a row as they are to be shown: the model's, with the message or the
    /// notice on the bottom line (built in `line`).
    const cell* row_to_show(const screen_model& screen, int row,
                            std::array<cell, columns>& line) const;
    void draw_cell(const screen_model& screen, int row, int column, const cell& c);
    void read_input(const screen_model& screen, int timeout_ms);
    std::optional<input_event> decode(const screen_model& screen, int kind, wint_t code);
    std::optional<input_event> mouse_event();
    void show_pending();
    /// Takes the notice away once its time is up.
    void expire_notice(const screen_model& screen);

    terminal_palette palette_;
    click_tracker clicks_;
    // Everything ncurses has read is taken at once (it would otherwise sit in ncurses's
    // buffer, where polling the terminal does not see it) and handed out one by one.
    std::deque<input_event> pending_;
    unique_fd pending_signal_; // an eventfd, readable while pending_ holds events
    unique_fd events_;         // an epoll set of the terminal and pending_signal_
    int top_ = -1, left_ = -1; // where screen row 1, column 1 is on the terminal
    // What the terminal shows of each cell (row by row) and on which display, so that a draw
    // hands ncurses only the cells that changed; empty when everything must be drawn again.
    std::vector<cell> drawn_;
    bool drawn_two_colours_ = false;
    timed_notice notice_; // code page 437, shown over row 25
};

} // namespace tq::screen::term
