// The seam between tqscreen's core and what shows the screen to a user: a terminal
// (term/), a session script (headless/) or a browser page (web/). The core calls draw()
// when the model changed and asks for events while the program waits for input; a front
// end never changes the model.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "screen/model/keys.h"
#include "screen/model/screen_model.h"

namespace tq::screen {

struct input_event {
    enum class kind {
        key,          // `key` holds the key
        click,        // left button pressed and released at (row, column)
        double_click, // a second click at the same cell
        mouse_move,   // the pointer moved to (row, column)
        quit,         // the user or the script ends the session
    } type = kind::key;
    key_press key;
    int row = 1, column = 1; // 1-based cell of a mouse event
};

/// How long a notice stays, and its colours (black on cyan, apart from the message line).
inline constexpr int notice_ms = 5000;
inline constexpr unsigned char notice_attribute = 0x30;

/// A notice that a front end shows over the bottom line for notice_ms, and when it goes.
class timed_notice {
public:
    /// Shows the text from now on; an empty text takes the notice away.
    void show(std::string text) {
        text_ = std::move(text);
        until_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(notice_ms);
    }
    const std::string& text() const { return text_; }
    bool shown() const { return !text_.empty(); }
    /// Milliseconds until the notice goes; -1 while none is shown.
    int ms_left() const {
        if (text_.empty()) return -1;
        using namespace std::chrono;
        const auto left = duration_cast<milliseconds>(until_ - steady_clock::now()).count();
        return static_cast<int>(std::max<long long>(0, left));
    }
    /// Takes the notice away once its time is up: true when it went just now.
    bool expire() {
        if (text_.empty() || std::chrono::steady_clock::now() < until_) return false;
        text_.clear();
        return true;
    }

private:
    std::string text_;
    std::chrono::steady_clock::time_point until_{};
};

/// The screen as shown with a notice over its bottom line; the model itself is unchanged.
inline screen_model with_notice(const screen_model& screen, const std::string& notice) {
    screen_model shown = screen;
    shown.message = notice.substr(0, columns);
    shown.message_shown_attribute = notice_attribute;
    return shown;
}

class front_end {
public:
    virtual ~front_end() = default;
    /// Shows the model as it is now (cells via cell_shown(), bitmap tiles via the pixel
    /// view of screen/model/pixels.h).
    virtual void draw(const screen_model& screen) = 0;
    /// The next user event, waiting at most timeout_ms (0: do not wait); nullopt when none.
    /// Called only while the program waits for input.
    virtual std::optional<input_event> next_event(const screen_model& screen, int timeout_ms) = 0;
    /// A descriptor that becomes readable when an event may be waiting (the terminal), or
    /// -1 when events come without one (a script).
    virtual int event_descriptor() const { return -1; }
    /// How long the host may wait for this front end's descriptor while the program waits
    /// for input, before it asks for events again (a notice to take away): -1 for as long as
    /// nothing happens. A front end that needs no ticks then costs no wake-ups while idle.
    virtual int idle_wait_ms() const { return 100; }
    /// Called about every 100 ms while the program is busy (not waiting for input); a front
    /// end that must not wait forever (a script) answers `quit` to end the session.
    virtual std::optional<input_event> busy(const screen_model& screen) {
        (void)screen;
        return std::nullopt;
    }
    /// A key the user typed while the program is busy, taken without waiting (a program
    /// printing a picture looks for Escape); nullopt when there is none.
    virtual std::optional<key_press> key_while_busy(const screen_model& screen) {
        (void)screen;
        return std::nullopt;
    }
    /// Whether a key typed while the program is busy waits for its next input; the key stays.
    /// A session script types only when the program waits, so its front end has none.
    virtual bool key_pending(const screen_model& screen) {
        (void)screen;
        return false;
    }
    /// Shows a short notice (where a printout went) on the bottom line for a few seconds,
    /// over the screen: the model does not change. An empty text takes it away (the program
    /// shows a message there).
    virtual void notice(const std::string& text) { (void)text; }
    virtual void beep() {}
    /// Sounds the speaker at hz; 0 silences it.
    virtual void tone(int hz) { (void)hz; }
    /// The video mode changed ("MODE,n"): 3 text, 6 CGA, 16 EGA.
    virtual void mode_changed(int mode) { (void)mode; }
    /// The program ended; the front end restores what it changed (the terminal).
    virtual void finish() {}
};

} // namespace tq::screen
