// Re-running the program under the screen manager when it is started from a terminal.
#include "platform/self_host.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/protocol.h"

namespace tq {

// Builds the command line of the screen manager and replaces the running process with it, so a
// successful execv does not return and every return means that the program carries on by itself. A
// device channel variable already in the environment stops the step, which keeps a program under
// the manager from starting another.
std::vector<std::string> screen_manager_command(const std::filesystem::path& executable,
                                                const std::vector<std::string>& arguments) {
    std::vector<std::string> command{(executable.parent_path() / "tqscreen").string()};
    if (executable.filename() != "tqlearn") {
        command.emplace_back("--program");
        command.push_back(executable.string());
    }
    if (!arguments.empty()) {
        command.emplace_back("--");
        command.insert(command.end(), arguments.begin(), arguments.end());
    }
    return command;
}

void run_under_screen_manager(int argc, char** argv) {
    if (!isatty(STDOUT_FILENO) || std::getenv(protocol::device_fd_variable)) return;
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    auto command = screen_manager_command(executable, std::vector<std::string>(argv + 1, argv + argc));
    std::vector<char*> exec_argv;
    // These pointers lead into the strings of command, so command must stay alive and unchanged
    // until execv; the null pointer after them ends the list.
    for (auto& word : command) exec_argv.push_back(word.data());
    exec_argv.push_back(nullptr);
    execv(exec_argv[0], exec_argv.data());
}

} // namespace tq
