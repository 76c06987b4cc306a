// Drawing the model on the terminal and reading its keys and clicks.
#include "screen/term/terminal_front_end.h"

#include <ncurses.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "screen/model/cp437.h"
#include "screen/model/pixels.h"
#include "screen/term/half_blocks.h"
#include "screen/term/key_decoder.h"
#include "screen/term/terminal_session.h"

namespace tq::screen::term {
namespace {

constexpr wchar_t upper_half_block = L'\u2580';

long now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The message for a terminal too small for the screen, in short lines.
std::vector<std::string> too_small_lines(int width, int height) {
    return {"This terminal is " + std::to_string(width) + " x " + std::to_string(height) + ".",
            "TQ needs at least " + std::to_string(columns) + " x " + std::to_string(rows) + ":", "please make the window larger."};
}

// A resize and a continue after Ctrl+Z must wake the host even while nothing can be read
// from the terminal. The handler that was there first runs first (ncurses notes the new size
// in its SIGWINCH handler, the terminal session notes the continue), then the eventfd makes
// the event descriptor readable, so that the next read meets KEY_RESIZE or the resumed flag.
constexpr int waking_signals[] = {SIGWINCH, SIGCONT};
int wake_fd = -1;
struct sigaction earlier_actions[std::size(waking_signals)] {};

void on_waking_signal(int signal_number) {
    for (std::size_t i = 0; i < std::size(waking_signals); ++i) {
        const auto handler = earlier_actions[i].sa_handler;
        if (waking_signals[i] == signal_number && handler != SIG_DFL && handler != SIG_IGN)
            handler(signal_number);
    }
    std::uint64_t one = 1;
    if (wake_fd >= 0) (void)!write(wake_fd, &one, sizeof one);
}

void wake_on_signals(int fd) {
    wake_fd = fd;
    struct sigaction action {};
    action.sa_handler = on_waking_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(waking_signals); ++i)
        sigaction(waking_signals[i], &action, &earlier_actions[i]);
}

void stop_waking_on_signals() {
    for (std::size_t i = 0; i < std::size(waking_signals); ++i)
        sigaction(waking_signals[i], &earlier_actions[i], nullptr);
    wake_fd = -1;
}

// True when the terminal has hung up: what can be read from it is only end of input.
bool terminal_gone() {
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    return ::poll(&terminal, 1, 0) > 0 && (terminal.revents & (POLLHUP | POLLERR));
}

} // namespace

terminal_front_end::terminal_front_end() {
    start_terminal();
    palette_.start();
    pending_signal_.reset(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    events_.reset(epoll_create1(EPOLL_CLOEXEC));
    for (int fd : {STDIN_FILENO, pending_signal_.get()}) {
        epoll_event watch{};
        watch.events = EPOLLIN;
        watch.data.fd = fd;
        epoll_ctl(events_.get(), EPOLL_CTL_ADD, fd, &watch);
    }
    wake_on_signals(pending_signal_.get());
}

terminal_front_end::~terminal_front_end() {
    stop_waking_on_signals();
    finish();
}

void terminal_front_end::finish() { end_terminal(); }

int terminal_front_end::event_descriptor() const { return events_.get(); }

void terminal_front_end::beep() { ::beep(); }

bool terminal_front_end::too_small() const { return LINES < rows || COLS < columns; }

void terminal_front_end::draw_too_small() {
    top_ = left_ = -1; // the screen is placed again, on a clean terminal, when it fits
    drawn_.clear();
    erase();
    auto lines = too_small_lines(COLS, LINES);
    int first = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x = std::max(0, (COLS - static_cast<int>(lines[i].size())) / 2);
        mvaddnstr(first + static_cast<int>(i), x, lines[i].c_str(), COLS);
    }
    refresh();
}

void terminal_front_end::draw(const screen_model& screen) {
    if (too_small()) {
        draw_too_small();
        return;
    }
    int top = (LINES - rows) / 2, left = (COLS - columns) / 2;
    const bool two_colours = screen.shape().two_colours();
    if (top != top_ || left != left_ || two_colours != drawn_two_colours_) {
        top_ = top;
        left_ = left;
        drawn_two_colours_ = two_colours;
        drawn_.clear();
        erase();
    }
    const bool everything = drawn_.empty();
    if (everything) drawn_.resize(std::size_t(rows) * columns);
    std::array<cell, columns> line;
    for (int row = 1; row <= rows; ++row) {
        const cell* now = row_to_show(screen, row, line);
        cell* shown = &drawn_[std::size_t(row - 1) * columns];
        if (!everything && same_cells(now, shown, columns)) continue;
        for (int column = 1; column <= columns; ++column) {
            const cell& c = now[column - 1];
            if (!everything && shown[column - 1] == c) continue;
            shown[column - 1] = c;
            draw_cell(screen, row, column, c);
        }
    }
    // The terminal's cursor is the text cursor of the field being edited, else hidden.
    bool caret = grid::on_screen(screen.caret_row, screen.caret_column);
    if (caret) move(top_ + screen.caret_row - 1, left_ + screen.caret_column - 1);
    curs_set(caret ? 1 : 0);
    refresh();
}

const cell* terminal_front_end::row_to_show(const screen_model& screen, int row,
                                            std::array<cell, columns>& line) const {
    if (row != rows) return screen.cells().row_cells(row);
    for (int column = 1; column <= columns; ++column)
        line[std::size_t(column - 1)] = notice_.shown()
                                            ? line_cell(notice_.text(), notice_attribute, column)
                                            : screen.cell_shown(row, column);
    return line.data();
}

void terminal_front_end::draw_cell(const screen_model& screen, int row, int column, const cell& c) {
    wchar_t glyph[2] = {static_cast<wchar_t>(cp437_to_unicode(c.character)), 0};
    bool two_colours = screen.shape().two_colours();
    unsigned char attribute = two_colours ? two_colour_attribute(c.attribute) : c.attribute;
    int foreground = attribute & 15, background = attribute >> 4;
    if (const bitmap* image = c.image ? screen.image(c.image) : nullptr) {
        auto halves = tile_colours(*image, c.image_column, c.image_row, screen.shape().cell_height);
        glyph[0] = upper_half_block;
        foreground = two_colours ? two_colour_pixel(halves.top) : halves.top;
        background = two_colours ? two_colour_pixel(halves.bottom) : halves.bottom;
    }
    attr_t mark_style = A_NORMAL;
    if (c.mark) {
        // An exclusive-or mark (a program's own text cursor): over a blank it shows as its
        // character in the flipped colour, over a character as an underline (an underscore
        // mark) or in reverse.
        if (shows_blank(c)) {
            glyph[0] = static_cast<wchar_t>(cp437_to_unicode(c.mark));
            foreground = marked_colour(static_cast<std::uint8_t>(background), c.mark_colour, two_colours);
        } else {
            mark_style = c.mark == '_' ? A_UNDERLINE : A_REVERSE;
        }
    }
    cell_style style = palette_.style_of(foreground, background);
    style.attributes |= mark_style;
    cchar_t shown;
    setcchar(&shown, glyph, style.attributes, 0, &style.pair);
    mvadd_wch(top_ + row - 1, left_ + column - 1, &shown);
}

int terminal_front_end::idle_wait_ms() const {
    return notice_.ms_left();
}

void terminal_front_end::notice(const std::string& text) {
    notice_.show(text.substr(0, static_cast<std::size_t>(columns)));
    // Shown at the next draw, which follows the request at once.
}

void terminal_front_end::expire_notice(const screen_model& screen) {
    if (notice_.expire() && !screen.invisible && !too_small()) draw(screen);
}

std::optional<key_press> terminal_front_end::key_while_busy(const screen_model& screen) {
    if (pending_.empty()) read_input(screen, 0);
    std::optional<key_press> key;
    while (!pending_.empty() && !key) {
        if (pending_.front().type == input_event::kind::key) key = pending_.front().key;
        pending_.pop_front();
    }
    show_pending();
    return key;
}

bool terminal_front_end::key_pending(const screen_model& screen) {
    if (pending_.empty()) read_input(screen, 0);
    show_pending();
    return std::any_of(pending_.begin(), pending_.end(), [](const input_event& e) {
        return e.type == input_event::kind::key;
    });
}

std::optional<input_event> terminal_front_end::busy(const screen_model& screen) {
    if (terminal_resumed()) palette_.restore();
    expire_notice(screen);
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
        (size.ws_row != LINES || size.ws_col != COLS)) {
        resizeterm(size.ws_row, size.ws_col);
        if (!screen.invisible) draw(screen);
    }
    return std::nullopt;
}

std::optional<input_event> terminal_front_end::next_event(const screen_model& screen,
                                                          int timeout_ms) {
    if (terminal_resumed()) palette_.restore();
    expire_notice(screen);
    if (pending_.empty()) read_input(screen, timeout_ms);
    std::optional<input_event> event;
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
    }
    show_pending();
    return event;
}

void terminal_front_end::read_input(const screen_model& screen, int timeout_ms) {
    timeout(timeout_ms);
    wint_t code = 0;
    for (int kind; (kind = get_wch(&code)) != ERR;) {
        timeout(0);
        if (kind == OK && code == 27) {
            // A character that came with Escape makes an Alt key ("ALT-C").
            wint_t next = 0;
            int next_kind = get_wch(&next);
            if (next_kind == OK) {
                if (auto alt = decode_alt(static_cast<int>(next))) {
                    pending_.push_back(input_event{input_event::kind::key, *alt});
                    continue;
                }
            }
            if (auto escape = decode(screen, kind, code)) pending_.push_back(*escape);
            if (next_kind == ERR) break;
            kind = next_kind;
            code = next;
        }
        if (auto event = decode(screen, kind, code)) pending_.push_back(*event);
    }
    // A terminal that has gone (its window closed, its connection dropped) without a hang-up
    // signal reaching this process reads as end of input for ever: end the session, as closed
    // input ends a program, instead of waking on it again and again.
    if (pending_.empty() && terminal_gone()) {
        input_event gone;
        gone.type = input_event::kind::quit;
        pending_.push_back(gone);
    }
}

std::optional<input_event> terminal_front_end::decode(const screen_model& screen, int kind,
                                                      wint_t code) {
    if (kind == KEY_CODE_YES && code == KEY_RESIZE) {
        if (!screen.invisible) draw(screen);
        return std::nullopt;
    }
    if (too_small()) return std::nullopt; // nothing to aim at on a screen not shown
    if (kind == KEY_CODE_YES && code == KEY_MOUSE) return mouse_event();
    auto key = decode_key(static_cast<int>(code), kind == KEY_CODE_YES);
    if (!key) return std::nullopt;
    return input_event{input_event::kind::key, *key};
}

void terminal_front_end::show_pending() {
    // The eventfd is readable while its counter is not zero.
    std::uint64_t value = 1;
    ssize_t done = pending_.empty() ? read(pending_signal_.get(), &value, sizeof value)
                                    : write(pending_signal_.get(), &value, sizeof value);
    (void)done; // reading a zero counter or adding to one not zero changes nothing here
}

std::optional<input_event> terminal_front_end::mouse_event() {
    MEVENT event;
    if (getmouse(&event) != OK) return std::nullopt;
    int row = event.y - top_ + 1, column = event.x - left_ + 1;
    if (row < 1 || row > rows || column < 1 || column > columns) return std::nullopt;
    input_event e;
    if (event.bstate & BUTTON1_DOUBLE_CLICKED) {
        clicks_ = click_tracker{};
        e.type = input_event::kind::double_click;
    } else if (event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON1_TRIPLE_CLICKED)) {
        e.type = clicks_.press(row, column, now_ms()) ? input_event::kind::double_click
                                                      : input_event::kind::click;
    } else {
        return std::nullopt; // a release: the press was the click
    }
    e.row = row;
    e.column = column;
    return e;
}

} // namespace tq::screen::term
