// Runs the text setter program for each text printout: the printout in through a pipe, the
// extension line and the document out through another.
#include "platform/child_text_setter.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <optional>

#include "platform/console.h"
#include "platform/descriptor_io.h"
#include "platform/unique_fd.h"

namespace tq {

namespace {

// Hands a printout to a child process over two pipes and turns its reply into a typeset_job, or
// keeps the plain text when run reports a failure. run writes the whole text and closes that pipe,
// then read_all collects the reply until end of file or a read error. The child is waited for
// after that, and its reply is split at the first newline.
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
        // Close-on-exec: the child keeps only the copies dup2 makes on its input and output.
        unique_fd in_read, in_write, out_read, out_write;
        if (!open_pipe(in_read, in_write, O_CLOEXEC) || !open_pipe(out_read, out_write, O_CLOEXEC))
            return fail("no pipe");
        flush_console_output(); // shown while the printout is set; not inherited by the child
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(in_read.get(), 0);
            ::dup2(out_write.get(), 1);
            ::execl(program_.c_str(), program_.c_str(), "--set-text", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        in_read.reset();
        out_write.reset();
        if (pid < 0) return fail("cannot start it");
        // The setter reads the whole printout before it writes, so writing all first is safe.
        const bool sent = write_all(in_write.get(), text);
        in_write.reset();
        std::string answer = read_all(out_read.get());
        out_read.reset();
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
