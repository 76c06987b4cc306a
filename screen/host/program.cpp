// fork and exec of the hosted program.
#include "screen/host/program.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/protocol.h"

namespace tq::screen {

bool start_program(const std::string& path, const std::vector<std::string>& arguments,
                   program_process& process, std::string& error) {
    // The program's input is a socket rather than a pipe so that it can look at what has
    // arrived before taking it: it reads a whole reply line at once, yet never reads past
    // the line's end into input meant for a program it starts later.
    int input[2], out_pipe[2], sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 ||
        pipe2(out_pipe, O_CLOEXEC) != 0 ||
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        error = std::string("cannot make the channels: ") + std::strerror(errno);
        return false;
    }
    int exec_status[2];
    if (pipe2(exec_status, O_CLOEXEC) != 0) {
        error = std::string("cannot make the channels: ") + std::strerror(errno);
        return false;
    }
    std::vector<std::string> argv_text{path};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start ") + path + ": " + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(out_pipe[1], STDOUT_FILENO);
        int device = fcntl(sockets[1], F_DUPFD, 3); // without close-on-exec
        std::string fd_text = std::to_string(device);
        setenv(protocol::device_fd_variable, fd_text.c_str(), 1);
        execv(path.c_str(), argv.data());
        int code = errno;
        ssize_t ignored = write(exec_status[1], &code, sizeof code);
        (void)ignored;
        _exit(127);
    }
    close(input[0]);
    close(out_pipe[1]);
    close(sockets[1]);
    close(exec_status[1]);
    int code = 0;
    ssize_t n;
    do n = read(exec_status[0], &code, sizeof code);
    while (n < 0 && errno == EINTR);
    close(exec_status[0]);
    if (n == sizeof code) {
        error = "cannot start " + path + ": " + std::strerror(code);
        waitpid(pid, nullptr, 0);
        close(input[1]);
        close(out_pipe[0]);
        close(sockets[0]);
        return false;
    }
    process = {pid, input[1], out_pipe[0], sockets[0]};
    return true;
}

int wait_for_program(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

} // namespace tq::screen
