// A program that floods its screen manager with commands while input is pending: it opens
// the form FLOOD.AID, starts its input, then writes 64 MB of commands without waiting for the
// reply. When the screen manager stops reading (the pipe takes nothing for seconds), the
// program says so on row 1 through the device channel ("STOPPED"; "READ ALL" if it never
// stopped), writes the rest, reads the reply and ends with status 3 when the screen manager's
// peak resident memory stayed under the bound (its argument, in MB; 64
// when none is given). Its figures go to stderr, one line each.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t flood_bytes = 64u << 20;
constexpr int stalled_ms = 3000; // a pipe that takes nothing for this long is not being read

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string frame(const std::string& text) {
    return "\x13\xFF\x01" + text + "\x01";
}

// Writes the text in cells of row 1 through the device channel and reads each answer.
void show(int device, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string request = "CELL 1 " + std::to_string(i + 1) + " " +
                                    std::to_string(static_cast<unsigned char>(text[i])) + " 15\n";
        write_all(device, request);
        char c = 0;
        while (::read(device, &c, 1) == 1 && c != '\n') {
        }
    }
}

long peak_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const long memory_bound_kb = (argc > 1 ? std::atol(argv[1]) : 64) * 1024;
    const char* fd_text = std::getenv("TQ_DEVICE_FD");
    if (!fd_text) return 1;
    const int device = std::atoi(fd_text);
    const pid_t screen_manager = ::getppid();
    write_all(1, frame("OPEN,FLOOD.AID") + frame("SCREEN,INPUT"));

    // Non-blocking writes, to notice when the screen manager stops reading.
    ::fcntl(1, F_SETFL, ::fcntl(1, F_GETFL) | O_NONBLOCK);
    std::string chunk;
    while (chunk.size() < 65536)
        chunk += frame("OPTION,COLOR,D=S");
    std::size_t written = 0, offset = 0; // offset: where the next write starts in the chunk
    bool blocked = false;
    while (written < flood_bytes || offset != 0) {
        const ssize_t n = ::write(1, chunk.data() + offset, chunk.size() - offset);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            offset = (offset + static_cast<std::size_t>(n)) % chunk.size();
            continue;
        }
        pollfd out{1, POLLOUT, 0};
        if (!blocked && ::poll(&out, 1, stalled_ms) == 0) {
            blocked = true;
            std::fprintf(stderr, "command flood: tqscreen stopped reading after %zu bytes\n",
                         written);
            show(device, "STOPPED");
        }
        ::poll(&out, 1, -1);
    }
    if (!blocked) show(device, "READ ALL");
    ::fcntl(1, F_SETFL, ::fcntl(1, F_GETFL) & ~O_NONBLOCK);
    std::string reply;
    for (char c = 0; ::read(0, &c, 1) == 1 && c != '\r';)
        reply += c;
    const long peak = peak_kb(screen_manager);
    std::fprintf(stderr, "command flood: %zu bytes written, tqscreen peak RSS %ld kB\n", written,
                 peak);
    return reply == "AOK" && peak > 0 && peak < memory_bound_kb ? 3 : 1;
}
