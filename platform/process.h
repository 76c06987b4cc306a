// Running the manager program as a child and waiting for it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tq {

class process_runner {
public:
    virtual ~process_runner() = default;
    /// Runs `tqman` from the directory of the running program, with these arguments and the
    /// same descriptors, and waits for it. Returns its exit status, or -1 when it cannot run.
    virtual int run_manager(const std::vector<std::string>& arguments) = 0;
};

/// Runs `tqman` from `program_directory` (the directory of the running executable).
std::unique_ptr<process_runner> make_process_runner(std::string program_directory);

/// The directory of the running executable (from /proc/self/exe, else from argv0).
std::string program_directory(const char* argv0);

} // namespace tq
