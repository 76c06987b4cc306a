// Runs a built program over plain pipes, as a screen manager would drive it, and collects
// the commands it writes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tq::testing {

struct run_result {
    std::vector<std::string> commands;
    int status = -1; // exit status, or -1 when killed or timed out
};

/// Runs `program` in `folder` with `arguments` and without a device channel, writes `input`
/// to it and then closes its input (unless `keep_open`), and collects its framed commands
/// until it ends (at most 20 s).
run_result run_over_pipes(const std::string& program, const std::filesystem::path& folder,
                          std::vector<std::string> arguments, const std::string& input,
                          bool keep_open = false);

} // namespace tq::testing
