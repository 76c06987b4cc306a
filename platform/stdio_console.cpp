// The console on standard input and output: gathered writes, reads that never take more than
// asked for, key-waiting test.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/console.h"
#include "platform/descriptor_io.h"

namespace tq {

namespace {

class stdio_console : public console {
public:
    stdio_console(int input_fd, int output_fd)
        : in_(input_fd), out_(output_fd), input_is_socket_(is_socket(input_fd)) {}

    ~stdio_console() override {
        try {
            flush();
        } catch (const input_closed&) {
            // The screen manager went away: nobody is left to show it to.
        }
    }
    stdio_console(const stdio_console&) = delete;
    stdio_console& operator=(const stdio_console&) = delete;

    void write(std::string_view bytes) override {
        if (held_.size() + bytes.size() > gather_limit) flush();
        if (bytes.size() > gather_limit) return send(bytes);
        held_ += bytes;
    }

    void flush() override {
        if (held_.empty()) return;
        std::string bytes;
        bytes.swap(held_); // dropped even when the write fails: the other end is gone
        send(bytes);
    }

    int read_byte() override {
        flush();
        unsigned char c = 0;
        for (;;) {
            const ssize_t n = ::read(in_, &c, 1);
            if (n == 1) return c;
            if (n < 0 && errno == EINTR) continue;
            throw input_closed{};
        }
    }

    std::string read_up_to(char end) override {
        flush();
        if (!input_is_socket_) return std::string(1, static_cast<char>(read_byte()));
        char arrived[256];
        ssize_t n;
        do n = ::recv(in_, arrived, sizeof arrived, MSG_PEEK);
        while (n < 0 && errno == EINTR);
        if (n <= 0) throw input_closed{};
        const auto size = static_cast<std::size_t>(n);
        const auto* found = static_cast<const char*>(std::memchr(arrived, end, size));
        const std::size_t wanted = found ? static_cast<std::size_t>(found - arrived) + 1 : size;
        std::string bytes(wanted, '\0');
        for (std::size_t got = 0; got < wanted;) {
            const ssize_t r = ::recv(in_, bytes.data() + got, wanted - got, 0);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) throw input_closed{};
            got += static_cast<std::size_t>(r);
        }
        return bytes;
    }

    bool key_waiting(int timeout_ms) override {
        flush();
        pollfd p{in_, POLLIN, 0};
        for (;;) {
            const int n = ::poll(&p, 1, timeout_ms);
            if (n < 0 && errno == EINTR) continue;
            // Readable, hung up or failed: the next read answers a byte or ends the program.
            return n != 0;
        }
    }

private:
    static constexpr std::size_t gather_limit = 64 * 1024;

    void send(std::string_view bytes) {
        if (!write_all(out_, bytes)) throw input_closed{};
    }

    static bool is_socket(int fd) {
        struct stat st {};
        return ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
    }

    int in_, out_;
    bool input_is_socket_;
    std::string held_; // whole writes not yet sent
};

} // namespace

std::unique_ptr<console> make_stdio_console(int input_fd, int output_fd) {
    return std::make_unique<stdio_console>(input_fd, output_fd);
}

} // namespace tq
