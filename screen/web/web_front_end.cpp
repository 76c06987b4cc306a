// The session's WebSocket: Boost.Beast on an I/O thread; frames and tones out, page events in.
#include "screen/web/web_front_end.h"

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <utility> // before Asio 1.74, whose awaitable.hpp uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <condition_variable>
#include <thread>

#include "platform/unique_fd.h"
#include "screen/model/grid.h"
#include "screen/model/pixels.h"
#include "screen/web/browser_input.h"

namespace tq::screen::web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {
// What a page may send in one message (its events are a few bytes).
constexpr std::size_t message_limit = 1024;
// Keys and clicks waiting for the program, which takes them only while it waits for input:
// far more than a class types ahead while a screen is busy (a held key repeats about 30
// times a second), far less than memory. A page past either bound is ended.
constexpr std::size_t queued_event_limit = 1024;
constexpr std::size_t queued_byte_limit = 64 << 10;
// Output the page has not taken yet (a whole screen is about 4 kB); past this the page is
// not reading and is dropped.
constexpr std::size_t backlog_limit = 4 << 20;

std::atomic<bool> stop_requested{false};
std::atomic<int> wake_fd{-1};

tcp::socket adopt(asio::io_context& io, int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return tcp::socket(io, address.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), fd);
}

std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }

std::string palette_message() {
    std::string text = "{\"palette\":[";
    for (std::size_t i = 0; i < ega_palette().size(); ++i) {
        const rgb& c = ega_palette()[i];
        if (i) text += ',';
        text += "[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "]";
    }
    return text + "]}";
}
} // namespace

// The I/O side: owned by the front end, run on its own thread. Everything touching the
// stream runs on that thread; the host thread only posts to it and reads the queue.
struct connection {
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer in;
    std::deque<std::pair<std::string, bool>> out; // message, binary
    std::size_t backlog = 0;
    bool writing = false;
    bool closing = false;
    std::thread thread;

    asio::steady_timer idle_timer{io};
    std::chrono::milliseconds idle_limit;

    std::mutex lock;
    std::condition_variable handshake_done; // also told when the connection closed
    bool handshaken = false, open = false, closed = false, idle = false;
    bool deflating = false; // the page took permessage-deflate: the socket deflates each message
    std::optional<session_end> overrun; // set when the page passed a bound
    std::deque<std::string> events;
    std::size_t event_bytes = 0;
    // An eventfd: readable while events wait or the session should end.
    unique_fd signal{::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)};

    connection(int fd, std::chrono::milliseconds limit) : ws(adopt(io, fd)), idle_limit(limit) {
        // A frame and its text view go as two messages: without this, the second waits for
        // the page's delayed acknowledgement of the first, and the next frame behind it.
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), ignored);
    }
    void notify() {
        std::uint64_t one = 1;
        (void)!::write(signal.get(), &one, sizeof one);
    }

    void mark_closed() {
        std::lock_guard guard(lock);
        closed = true;
        notify();
        handshake_done.notify_all();
    }

    void start(std::string request_text) {
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.read_message_max(message_limit);
        // One deflate stream for all the frames of a session (with context takeover), when the
        // page offers it: a frame's cells are mostly like those of frames before it.
        websocket::permessage_deflate deflate;
        deflate.server_enable = true;
        deflate.compLevel = 6; // zlib's default: Beast's 8 made a screen change slower for 2 % fewer bytes
        ws.set_option(deflate);
        ws.set_option(websocket::stream_base::decorator([this](websocket::response_type& response) {
            deflating = view(response[http::field::sec_websocket_extensions]).starts_with("permessage-deflate");
        }));
        auto request = std::make_shared<http::request<http::string_body>>();
        http::request_parser<http::string_body> parser;
        beast::error_code ec;
        parser.put(asio::buffer(request_text), ec);
        if (ec || !parser.is_done()) {
            finish_handshake(false);
            return;
        }
        *request = parser.release();
        ws.async_accept(*request, [this, request](beast::error_code error) {
            finish_handshake(!error);
            if (error) return;
            arm_idle_timer();
            read();
        });
    }

    // The user's time without a key or a click, counted again from each message.
    void arm_idle_timer() {
        idle_timer.expires_after(idle_limit);
        idle_timer.async_wait([this](beast::error_code error) {
            if (error) return; // set again, or the session ends
            std::lock_guard guard(lock);
            idle = true;
            notify();
        });
    }

    void finish_handshake(bool ok) {
        std::lock_guard guard(lock);
        handshaken = true;
        open = ok;
        closed = !ok;
        handshake_done.notify_all();
    }

    void read() {
        ws.async_read(in, [this](beast::error_code error, std::size_t) {
            if (error) {
                mark_closed();
                return;
            }
            std::string message = beast::buffers_to_string(in.data());
            in.consume(in.size());
            {
                std::lock_guard guard(lock);
                if (events.size() >= queued_event_limit || event_bytes + message.size() > queued_byte_limit) {
                    // Nothing more is read: the session ends and says why in its close frame.
                    overrun = session_end::flooded;
                    notify();
                    return;
                }
                event_bytes += message.size();
                events.push_back(std::move(message));
                notify();
            }
            arm_idle_timer();
            read();
        });
    }

    // Host thread: the oldest event the page sent.
    std::optional<std::string> take_event() {
        if (events.empty()) return std::nullopt;
        std::string message = std::move(events.front());
        events.pop_front();
        event_bytes -= message.size();
        return message;
    }

    // Host thread: queue a message for the page.
    void send(std::string message, bool binary) {
        asio::post(io, [this, message = std::move(message), binary]() mutable {
            if (closing) return;
            backlog += message.size();
            out.emplace_back(std::move(message), binary);
            if (backlog > backlog_limit) {
                beast::get_lowest_layer(ws).close(); // a page that reads nothing gets no close frame either
                {
                    std::lock_guard guard(lock);
                    overrun = session_end::not_reading;
                }
                mark_closed();
                return;
            }
            if (!writing) write();
        });
    }

    void write() {
        if (out.empty()) {
            writing = false;
            if (closing) close();
            return;
        }
        writing = true;
        ws.binary(out.front().second);
        ws.async_write(asio::buffer(out.front().first), [this](beast::error_code error, std::size_t) {
            backlog -= out.front().first.size();
            out.pop_front();
            if (error) {
                writing = false;
                mark_closed();
                return;
            }
            write();
        });
    }

    void close() {
        ws.async_close(close_reason, [this](beast::error_code) {
            beast::get_lowest_layer(ws).close();
            mark_closed();
        });
    }

    // Host thread: close once what is queued has gone out, saying why.
    void close_after_output(websocket::close_reason reason) {
        asio::post(io, [this, reason] {
            if (closing) return;
            closing = true;
            close_reason = reason;
            if (!writing) write();
        });
    }
    websocket::close_reason close_reason{websocket::close_code::normal};
};

// What the close frame tells the page (a browser shows the reason of a close frame).
namespace {
// What the close frame tells the page (a browser shows the reason of a close frame).
websocket::close_reason closing_reason(std::optional<session_end> end) {
    switch (end.value_or(session_end::left)) {
    case session_end::flooded:
        return {websocket::close_code::policy_error, "the page sent more keys and clicks at once than the server takes"};
    case session_end::stopped: return {websocket::close_code::going_away, "the classroom server stopped"};
    default: return {websocket::close_code::normal};
    }
}
} // namespace

namespace {
// The connection on its thread, once the handshake is done (or failed).
std::unique_ptr<connection> open_connection(int socket, std::string request_text, std::chrono::milliseconds idle_limit) {
    auto made = std::make_unique<connection>(socket, idle_limit);
    connection& c = *made;
    asio::post(c.io, [&c, text = std::move(request_text)]() mutable { c.start(std::move(text)); });
    c.thread = std::thread([&c] {
        auto work = asio::make_work_guard(c.io);
        c.io.run();
    });
    std::unique_lock guard(c.lock);
    c.handshake_done.wait(guard, [&c] { return c.handshaken; });
    return made;
}
} // namespace

web_front_end::web_front_end(int socket, std::string request_text, std::chrono::milliseconds idle_limit)
    : connection_(open_connection(socket, std::move(request_text), idle_limit)), frames_(!connection_->deflating) {
    wake_fd = connection_->signal.get();
    if (connection_->open) connection_->send(palette_message(), false);
}

web_front_end::~web_front_end() {
    connection& c = *connection_;
    c.close_after_output(closing_reason(end_reason()));
    {
        // A page that does not answer the close is given a moment, then dropped.
        std::unique_lock guard(c.lock);
        c.handshake_done.wait_for(guard, std::chrono::seconds(2), [&c] { return c.closed; });
    }
    c.io.stop();
    c.thread.join();
    wake_fd = -1;
}

bool web_front_end::connected() const { return connection_->open; }

int web_front_end::event_descriptor() const { return connection_->signal.get(); }

int web_front_end::idle_wait_ms() const { return notice_.ms_left(); }

void web_front_end::stop_from_signal() {
    stop_requested = true;
    int fd = wake_fd;
    std::uint64_t one = 1;
    if (fd >= 0) (void)!::write(fd, &one, sizeof one);
}

void web_front_end::draw(const screen_model& screen) {
    caret_place caret;
    if (grid::on_screen(screen.caret_row, screen.caret_column)) caret = {screen.caret_row, screen.caret_column};
    // The model is copied only while a notice lies over it.
    if (notice_.shown()) send_frame(with_notice(screen, notice_.text()), caret);
    else send_frame(screen, caret);
}

void web_front_end::send_frame(const screen_model& shown, caret_place caret) {
    std::string message = frames_.encode(render_screen(shown), shown.shape().cell_height, caret);
    if (!message.empty()) connection_->send(std::move(message), true);
    // The text view goes after the pixels, so that the canvas is drawn first.
    std::string view = views_.encode(view_of(shown));
    if (!view.empty()) connection_->send(std::move(view), false);
}

bool web_front_end::should_quit() {
    connection& c = *connection_;
    std::lock_guard guard(c.lock);
    if (stop_requested || c.closed || c.overrun) return true;
    if (c.idle) c.send("{\"idle\":true}", false);
    return c.idle;
}

std::optional<session_end> web_front_end::end_reason() const {
    connection& c = *connection_;
    std::lock_guard guard(c.lock);
    if (c.overrun) return c.overrun;
    if (stop_requested) return session_end::stopped;
    if (c.closed) return session_end::page_closed;
    if (c.idle) return session_end::idle;
    return std::nullopt;
}


void web_front_end::notice(const std::string& text) {
    notice_.show(text);
}

void web_front_end::expire_notice(const screen_model& screen) {
    if (notice_.expire() && !screen.invisible) draw(screen);
}

std::optional<key_press> web_front_end::key_while_busy(const screen_model& screen) {
    connection& c = *connection_;
    std::lock_guard guard(c.lock);
    while (auto message = c.take_event())
        if (auto event = browser_event(*message, screen.shape()); event && event->type == input_event::kind::key)
            return event->key;
    return std::nullopt;
}

bool web_front_end::key_pending(const screen_model& screen) {
    connection& c = *connection_;
    std::lock_guard guard(c.lock);
    return std::any_of(c.events.begin(), c.events.end(), [&](const std::string& message) {
        const auto event = browser_event(message, screen.shape());
        return event && event->type == input_event::kind::key;
    });
}

std::optional<input_event> web_front_end::next_event(const screen_model& screen, int) {
    expire_notice(screen);
    input_event quit;
    quit.type = input_event::kind::quit;
    if (should_quit()) return quit;
    connection& c = *connection_;
    std::lock_guard guard(c.lock);
    while (auto message = c.take_event())
        if (auto event = browser_event(*message, screen.shape())) return event;
    std::uint64_t count;
    (void)!::read(c.signal.get(), &count, sizeof count); // nothing waits: not readable until more comes
    return std::nullopt;
}

std::optional<input_event> web_front_end::busy(const screen_model& screen) {
    expire_notice(screen);
    if (should_quit()) return input_event{input_event::kind::quit, {}};
    return std::nullopt;
}

void web_front_end::beep() { connection_->send("{\"beep\":true}", false); }

void web_front_end::tone(int hz) { connection_->send("{\"tone\":" + std::to_string(hz) + "}", false); }

void web_front_end::ended(int status) { connection_->send("{\"ended\":" + std::to_string(status) + "}", false); }

} // namespace tq::screen::web
