// What the classroom server accepts from a browser: the request target's path and query,
// the host names it answers to, and whether a WebSocket's Origin belongs to the page's own host.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::screen::web {

/// The path of a request target ("/session?display=cga" -> "/session").
std::string_view target_path(std::string_view target);
/// The value of a query parameter of a request target; nothing when it is absent.
std::optional<std::string> query_value(std::string_view target, std::string_view name);
/// True when the Origin header names the host the request was sent to (the Host header),
/// over http or https: only the server's own page may open sessions.
bool origin_allowed(std::string_view origin, std::string_view host);

/// The name of a Host header without its port ("[::1]:8080" -> "::1"); nothing when the
/// header is not a name, an IPv4 address or a bracketed IPv6 address with an optional port.
std::optional<std::string_view> host_name(std::string_view host);

/// The names a server answers to in the Host header. A page served under any other name
/// (a domain rebound to this machine's address) gets nothing, not even the page.
struct host_names {
    std::string listen_address;       // as given to --web ("127.0.0.1", "0.0.0.0", "::1", "10.1.0.11")
    std::vector<std::string> allowed; // --allowed-host names, as a proxy passes them on
};
/// True when `host` (a Host header: a name, an IPv4 address or a bracketed IPv6 address, with
/// or without ":PORT") is one the server answers to: a loopback name (localhost, 127.0.0.1,
/// [::1]) when it listens on a loopback address, its own listen address (any address literal
/// when it listens on all of them), and every allowed name. Names are compared ignoring case.
bool host_allowed(std::string_view host, const host_names& names);

} // namespace tq::screen::web
