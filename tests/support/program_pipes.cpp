// The built programs over plain pipes.
#include "tests/support/program_pipes.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "tests/support/fake_screen.h"

namespace tq::testing {

// Forks a child with pipes as its standard input and output, feeds it the input, and passes its
// output through a fake_screen until end of file or the deadline. The parent first closes its
// copies of the child's pipe ends, since a write end left open here would hide the end of the
// output. The child is then reaped and its status decoded.
run_result run_over_pipes(const std::string& program, const std::filesystem::path& folder,
                          std::vector<std::string> arguments, const std::string& input,
                          bool keep_open) {
    int to_child[2], from_child[2];
    if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(to_child[0], 0);
        ::dup2(from_child[1], 1);
        // The child must drop its copy of the write end of to_child too, or its own input would
        // never reach end of file.
        for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) ::close(fd);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::unsetenv("TQ_DEVICE_FD");
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    ::signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && ::write(to_child[1], input.data(), input.size()) < 0) {
        ADD_FAILURE() << "cannot write to " << program;
    }
    if (!keep_open) ::close(to_child[1]);
    fake_screen screen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool timed_out = false;
    for (;;) {
        // Waits at most 100 ms, so the deadline is also checked while the program is silent.
        pollfd p{from_child[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(from_child[0], buffer, sizeof buffer);
            if (n <= 0) break;
            screen.write(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            timed_out = true;
            ::kill(pid, SIGKILL);
            break;
        }
    }
    ::close(from_child[0]);
    if (keep_open) ::close(to_child[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run_result r{screen.commands(), -1};
    // A failed chdir arrives here as 126 and a failed execv as 127; death by a signal leaves -1.
    if (!timed_out && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    return r;
}

} // namespace tq::testing
