// Running the manager program from the directory of the running executable.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/console.h"
#include "platform/process.h"

// Starts tqman as a child process, waits for it to end and hands back its exit status, with -1 for
// a failure. The child is marked through an environment variable, which started_by_student_program
// tests for. program_directory asks /proc first and falls back on argv[0].
extern char** environ;

namespace tq {

namespace {

class child_process_runner : public process_runner {
public:
    explicit child_process_runner(std::string directory) : directory_(std::move(directory)) {}

    int run_manager(const std::vector<std::string>& arguments) override {
        // An empty directory means unknown; going on would look for "/tqman" in the root.
        if (directory_.empty()) return -1;
        const std::string path = directory_ + "/tqman";
        if (::access(path.c_str(), X_OK) != 0) return -1;
        std::vector<std::string> words{path};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // These pointers lead into the strings of `words`, which must stay unchanged until
        // posix_spawn has returned.
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        ::setenv(started_by_student_variable, "1", 1);
        flush_console_output(); // the manager writes to the same console
        pid_t pid = 0;
        if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) return -1;
        // An exit with status 3 gives 3; a manager ended by a signal has no exit status and gives
        // -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::string directory_;
};

} // namespace

std::unique_ptr<process_runner> make_process_runner(std::string program_directory) {
    return std::make_unique<child_process_runner>(std::move(program_directory));
}

bool started_by_student_program() { return std::getenv(started_by_student_variable) != nullptr; }

std::string program_directory(const char* argv0) {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return exe.parent_path().string();
    return argv0 ? command_directory(argv0) : std::string();
}

std::string command_directory(std::string_view argv0) {
    // A bare name was found through PATH and tells no directory; "bin/tqman" run in /opt gives
    // "/opt/bin".
    if (argv0.find('/') == std::string_view::npos) return {};
    std::error_code error;
    const auto exe = std::filesystem::absolute(std::filesystem::path(argv0), error);
    return error ? std::string() : exe.lexically_normal().parent_path().string();
}

} // namespace tq
