// The console on standard input and output: framed writes, one-byte reads, key-waiting test.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"

namespace tq {

namespace {

class stdio_console : public console {
public:
    stdio_console(int input_fd, int output_fd) : in_(input_fd), out_(output_fd) {}

    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t n = ::write(out_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw input_closed{};
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    int read_byte() override {
        unsigned char c = 0;
        for (;;) {
            const ssize_t n = ::read(in_, &c, 1);
            if (n == 1) return c;
            if (n < 0 && errno == EINTR) continue;
            throw input_closed{};
        }
    }

    bool key_waiting(int timeout_ms) override {
        pollfd p{in_, POLLIN, 0};
        for (;;) {
            const int n = ::poll(&p, 1, timeout_ms);
            if (n < 0 && errno == EINTR) continue;
            // Readable, hung up or failed: the next read answers a byte or ends the program.
            return n != 0;
        }
    }

private:
    int in_, out_;
};

} // namespace

std::unique_ptr<console> make_stdio_console(int input_fd, int output_fd) {
    return std::make_unique<stdio_console>(input_fd, output_fd);
}

} // namespace tq
