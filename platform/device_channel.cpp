// The device services over the screen manager's channel socket: one request line, one answer.
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/device.h"
#include "platform/protocol.h"

namespace tq {

namespace {

namespace wire = protocol::device;

// The whole numbers of an answer separated by spaces; false unless exactly `count` of them.
bool parse_numbers(std::string_view text, int* values, int count) {
    // With a count of 3, "12 40 1" fills all three values; with a count of 2 it is refused because
    // "1" is left over. Numbers read before a failure stay in values, so the result must be
    // checked before they are used.
    for (int i = 0; i < count; ++i) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), values[i]);
        if (error != std::errc{}) return false;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text.empty();
}

// A character that is no hex digit counts as 0, so a damaged pixel answer still yields indices
// from 0 to 15.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

class channel_device : public device {
public:
    explicit channel_device(int fd) : fd_(fd) {}

    bool mouse_reset() override { return ask(std::string(wire::mouse_reset)) == "1"; }

    void mouse_show(bool on) override {
        ask(std::string(wire::mouse_show) + (on ? " 1" : " 0"));
    }

    mouse_state mouse_read() override {
        int v[3] = {0, 0, 0};
        // An answer that does not parse gives position 0,0 with no buttons, not the numbers read
        // so far.
        if (!parse_numbers(ask(std::string(wire::mouse_read)), v, 3)) return {};
        return {v[0], v[1], v[2]};
    }

    int video_mode() override {
        int mode = 0;
        return parse_numbers(ask(std::string(wire::video)), &mode, 1) ? mode : protocol::video_mode::text;
    }

    void write_cell(int row, int column, unsigned char character,
                    unsigned char attribute) override {
        ask(std::string(wire::cell) + ' ' + std::to_string(row) + ' ' + std::to_string(column) +
            ' ' + std::to_string(character) + ' ' + std::to_string(attribute));
    }

    std::vector<std::uint8_t> read_pixels(int x, int y, int width, int height) override {
        if (width <= 0 || height <= 0) return {};
        const std::string answer =
            ask(std::string(wire::pixels) + ' ' + std::to_string(x) + ' ' + std::to_string(y) +
                ' ' + std::to_string(width) + ' ' + std::to_string(height));
        // The size follows the request, not the answer: for 4 by 2 pixels, the answer "0f3" gives
        // 0, 15, 3 and five zeros, and characters beyond the eighth are ignored.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                         static_cast<std::size_t>(height));
        for (std::size_t i = 0; i < pixels.size() && i < answer.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(hex_value(answer[i]));
        return pixels;
    }

    void tone(int hz) override { ask(std::string(wire::tone) + ' ' + std::to_string(hz)); }

    void key_wait(bool waiting) override {
        ask(std::string(wire::key_wait) + (waiting ? " 1" : " 0"));
    }

    int key_check() override {
        int v[2] = {0, 0};
        const std::string answer = ask(std::string(wire::key));
        // A key comes as one number or as two, of which the first is returned: "65" gives 65 and
        // "0 59" gives 0. An empty answer fits neither form and gives -1.
        if (parse_numbers(answer, v, 1) || parse_numbers(answer, v, 2)) return v[0];
        return -1;
    }

    bool key_pending() override { return ask(std::string(wire::key_pending)) == "1"; }

    void notice(std::string_view text) override {
        // One line of printable text: line ends and other control bytes become spaces.
        std::string line(wire::notice);
        line += ' ';
        // A newline left in the text would end the request early and make the rest a second one,
        // putting answers out of step. The cast keeps bytes from 0x80 up from looking negative,
        // and so like control bytes, where char is signed.
        for (const char c : text.substr(0, 200))
            line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
        ask(line);
    }
    void wait_for_input() override { ask(std::string(wire::input_wait)); }

private:
    // Sends one request line and reads its answer line, the console's commands gathered so far
    // sent first, so that the screen manager has them before it answers. The answer is peeked
    // at and taken only up to its line end, so that nothing meant for a child program sharing
    // the socket is ever taken, in a few reads however long the answer (a band of screen pixels).
    std::string ask(std::string request) {
        flush_console_output();
        request += '\n';
        std::string_view out = request;
        while (!out.empty()) {
            const ssize_t n = ::send(fd_, out.data(), out.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw input_closed{};
            out.remove_prefix(static_cast<std::size_t>(n));
        }
        std::string answer;
        for (;;) {
            const ssize_t n = ::recv(fd_, peeked_, sizeof peeked_, MSG_PEEK);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw input_closed{};
            const auto size = static_cast<std::size_t>(n);
            const auto* end = static_cast<const char*>(std::memchr(peeked_, '\n', size));
            const std::size_t wanted = end ? static_cast<std::size_t>(end - peeked_) + 1 : size;
            take(wanted);
            answer.append(peeked_, end ? wanted - 1 : wanted);
            if (end) {
                if (!answer.empty() && answer.back() == '\r') answer.pop_back();
                return answer;
            }
        }
    }

    // Takes bytes already peeked at into peeked_.
    void take(std::size_t count) {
        for (std::size_t got = 0; got < count;) {
            const ssize_t r = ::recv(fd_, peeked_ + got, count - got, 0);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) throw input_closed{};
            got += static_cast<std::size_t>(r);
        }
    }

    int fd_;
    char peeked_[64 * 1024];
};

} // namespace

std::unique_ptr<device> make_device_channel(int fd) { return std::make_unique<channel_device>(fd); }

} // namespace tq
