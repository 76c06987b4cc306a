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
    unique_fd input_ours, input_theirs, output_ours, output_theirs, device_ours, device_theirs;
    // Tells the parent why exec failed; closed by a successful exec.
    unique_fd exec_status_read, exec_status_write;
    if (!open_socket_pair(input_ours, input_theirs, SOCK_CLOEXEC) ||
        !open_pipe(output_ours, output_theirs, O_CLOEXEC) ||
        !open_socket_pair(device_ours, device_theirs, SOCK_CLOEXEC) ||
        !open_pipe(exec_status_read, exec_status_write, O_CLOEXEC)) {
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
        dup2(input_theirs.get(), STDIN_FILENO);
        dup2(output_theirs.get(), STDOUT_FILENO);
        int device = fcntl(device_theirs.get(), F_DUPFD, 3); // without close-on-exec
        std::string fd_text = std::to_string(device);
        setenv(protocol::device_fd_variable, fd_text.c_str(), 1);
        execv(path.c_str(), argv.data());
        int code = errno;
        ssize_t ignored = write(exec_status_write.get(), &code, sizeof code);
        (void)ignored;
        _exit(127);
    }
    input_theirs.reset();
    output_theirs.reset();
    device_theirs.reset();
    exec_status_write.reset();
    int code = 0;
    ssize_t n;
    do n = read(exec_status_read.get(), &code, sizeof code);
    while (n < 0 && errno == EINTR);
    if (n == sizeof code) {
        error = "cannot start " + path + ": " + std::strerror(code);
        waitpid(pid, nullptr, 0);
        return false;
    }
    process = {pid, std::move(input_ours), std::move(output_ours), std::move(device_ours)};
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
