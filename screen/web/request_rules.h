// What the classroom server accepts from a browser: the request target's path and query,
// and whether a WebSocket's Origin belongs to the page's own host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq::screen::web {

/// The path of a request target ("/session?display=cga" -> "/session").
std::string_view target_path(std::string_view target);
/// The value of a query parameter of a request target; nothing when it is absent.
std::optional<std::string> query_value(std::string_view target, std::string_view name);
/// True when the Origin header names the host the request was sent to (the Host header),
/// over http or https: only the server's own page may open sessions.
bool origin_allowed(std::string_view origin, std::string_view host);

} // namespace tq::screen::web
