// The browser front end of one session: draws the model on the page over a WebSocket (the
// changed cells of the pixel view, see frame_encoder.h, and the screen's text for screen
// readers, see text_view.h), plays tones there, and takes the page's keys and clicks. The
// socket is served on a thread of its own, so that a page that reads slowly never holds up
// the host loop; events reach the host through a queue whose descriptor is readable while
// it holds any. What a session holds from its page is bounded: the queued events, their
// bytes, and the output the page has not read.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "screen/front_end.h"
#include "screen/web/frame_encoder.h"
#include "screen/web/session_end.h"
#include "screen/web/text_view.h"

namespace tq::screen::web {

struct connection;

class web_front_end : public front_end {
public:
    /// Completes the WebSocket handshake of `request_text` (the upgrade request, already
    /// read) on a connected socket, which it then owns. No key or click for `idle_limit` ends
    /// the session.
    web_front_end(int socket, std::string request_text, std::chrono::milliseconds idle_limit);
    ~web_front_end() override;
    web_front_end(const web_front_end&) = delete;
    web_front_end& operator=(const web_front_end&) = delete;

    /// False when the handshake failed: nothing to serve.
    bool connected() const;

    void draw(const screen_model& screen) override;
    std::optional<input_event> next_event(const screen_model& screen, int timeout_ms) override;
    int event_descriptor() const override;
    /// Until the notice is due to go; no limit without one (a message, the idle limit, a
    /// closed connection and a stop all make the event descriptor readable).
    int idle_wait_ms() const override;
    std::optional<input_event> busy(const screen_model& screen) override;
    /// The first key the page sent while the program is busy; clicks before it are dropped.
    std::optional<key_press> key_while_busy(const screen_model& screen) override;
    bool key_pending(const screen_model& screen) override;
    /// Drawn over the bottom line of the page for notice_ms.
    void notice(const std::string& text) override;
    void beep() override;
    void tone(int hz) override;
    /// Tells the page the program ended with `status`, then closes the connection.
    void ended(int status);

    /// Why the front end quit (a closed page, the idle limit, a stop, a page past a bound
    /// of what a session holds); nothing while it has not.
    std::optional<session_end> end_reason() const;

    /// Ends the session at the next chance; safe in a signal handler.
    static void stop_from_signal();

private:
    bool should_quit();
    /// Draws the screen again without the notice once its time is up.
    void expire_notice(const screen_model& screen);
    /// The frame of the screen as shown, then its text view, each when it changed.
    void send_frame(const screen_model& shown, caret_place caret);

    std::unique_ptr<connection> connection_;
    frame_encoder frames_;
    text_view_encoder views_;
    timed_notice notice_;
};

} // namespace tq::screen::web
