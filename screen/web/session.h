// One browser session: its own screen model, its own hosted program and the page on the
// other end of a WebSocket. The server runs each in a process of its own.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tq::screen::web {

struct session_setup {
    std::filesystem::path library_directory; // the screen libraries
    std::string program;                     // started in the current directory, the course
    std::vector<std::string> arguments;
    std::chrono::milliseconds idle_limit{30 * 60 * 1000}; // no key or click for this long ends it
};

/// Serves the page on a connected socket whose WebSocket upgrade request, already read, is
/// `request_text`; `cga` puts "6" before the program's arguments. How the session ended (a
/// session_end) is its result.
int run_session(int socket, std::string request_text, bool cga, const session_setup& setup);

} // namespace tq::screen::web
