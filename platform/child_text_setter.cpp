// Runs the text setter program for each text printout: the printout in through a pipe, the
// extension line and the document out through another.
#include "platform/child_text_setter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <optional>

#include "platform/console.h"
#include "platform/descriptor_io.h"

namespace tq {

namespace {

std::string read_all(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

class child_text_setter : public text_setter {
public:
    explicit child_text_setter(std::string program) : program_(std::move(program)) {}

    typeset_job set(std::string_view text) override {
        if (auto job = run(text)) return *job;
        return {std::string(text), ".prn"};
    }

private:
    std::optional<typeset_job> run(std::string_view text) {
        int in[2], out[2];
        if (::pipe(in) != 0) return fail("no pipe");
        if (::pipe(out) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return fail("no pipe");
        }
        flush_console_output(); // shown while the printout is set; not inherited by the child
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
            ::execl(program_.c_str(), program_.c_str(), "--set-text", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        if (pid < 0) {
            ::close(in[1]);
            ::close(out[0]);
            return fail("cannot start it");
        }
        // The setter reads the whole printout before it writes, so writing all first is safe.
        const bool sent = write_all(in[1], text);
        ::close(in[1]);
        std::string answer = read_all(out[0]);
        ::close(out[0]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const std::size_t line_end = answer.find('\n');
        if (!sent || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || line_end == std::string::npos)
            return fail("it failed");
        return typeset_job{answer.substr(line_end + 1), answer.substr(0, line_end)};
    }

    std::optional<typeset_job> fail(const char* why) {
        std::cerr << "printing text through " << program_ << ": " << why << "; printed as plain text\n";
        return std::nullopt;
    }

    std::string program_;
};

} // namespace

std::shared_ptr<text_setter> make_child_text_setter(std::string program) {
    return std::make_shared<child_text_setter>(std::move(program));
}

} // namespace tq
