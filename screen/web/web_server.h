// The classroom server (`tqscreen --web`): serves the page and its files over HTTP, and
// starts a session, in a process of its own, for each WebSocket the page opens.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/web/session.h"

namespace tq::screen::web {

struct web_options {
    std::string address = "127.0.0.1"; // loopback unless an address is given
    std::string port;
    std::vector<std::string> allowed_hosts; // host names a proxy passes on (--allowed-host)
    int max_sessions = 60;
    std::filesystem::path asset_directory;
    session_setup session;
};

/// Splits "[ADDRESS:]PORT" ("8080", "0.0.0.0:8080", "[::1]:8080"); nothing when the port
/// is not a number from 0 to 65535 (0: any free port).
std::optional<std::pair<std::string, std::string>> parse_listen_address(std::string_view text);

/// Serves until SIGINT or SIGTERM, then ends every session as a closed tab does. Prints the
/// address to open once it listens. The exit status: 0, or 2 when it cannot listen.
int run_web_server(const web_options& options);

} // namespace tq::screen::web
