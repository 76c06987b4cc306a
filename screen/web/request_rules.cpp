// Request targets, host names and origins.
#include "screen/web/request_rules.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/asio/ip/address.hpp>
#include <charconv>

namespace tq::screen::web {

namespace {

// Only parses the text and looks no name up, so "localhost" gives nothing; the error code keeps a
// bad literal from throwing.
std::optional<boost::asio::ip::address> address_literal(std::string_view name) {
    boost::system::error_code ec;
    auto address = boost::asio::ip::make_address(std::string(name), ec);
    if (ec) return std::nullopt;
    return address;
}

} // namespace

std::string_view target_path(std::string_view target) { return target.substr(0, target.find('?')); }

// The first match wins and the value is returned as written, without percent-decoding:
// "/s?a=1&a=2" gives "1" for a. A bare "a" gives an empty string, which differs from an absent
// parameter.
std::optional<std::string> query_value(std::string_view target, std::string_view name) {
    std::size_t question = target.find('?');
    if (question == std::string_view::npos) return std::nullopt;
    std::string_view query = target.substr(question + 1);
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        std::size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name)
            return std::string(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

bool origin_allowed(std::string_view origin, std::string_view host) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (origin.substr(0, scheme.size()) != scheme) continue;
        std::string_view authority = origin.substr(scheme.size());
        return !authority.empty() && boost::algorithm::iequals(authority, host);
    }
    return false;
}

// The result is a view into host, so it must not outlive that text.
std::optional<std::string_view> host_name(std::string_view host) {
    std::string_view name = host, rest;
    if (host.substr(0, 1) == "[") {
        std::size_t close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        name = host.substr(1, close - 1);
        rest = host.substr(close + 1);
    } else if (std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        // The colon stays in rest, so that one check below serves both forms and also refuses
        // "[::1]8080".
        rest = host.substr(colon);
    }
    if (!rest.empty()) {
        std::string_view port = rest.substr(1);
        unsigned value = 0;
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The number must use up the whole port: "80a" stops early and fails, as do an empty port
        // and 65536.
        if (rest.front() != ':' || port.empty() || error != std::errc{} || end != port.data() + port.size() ||
            value > 65535)
            return std::nullopt;
    }
    if (name.empty()) return std::nullopt;
    return name;
}

// Allowed names go through host_name as well, so ports are ignored on both sides. They are tried
// first and therefore work even when the listen address is no literal.
bool host_allowed(std::string_view host, const host_names& names) {
    auto name = host_name(host);
    if (!name) return false;
    for (const std::string& allowed : names.allowed)
        if (auto allowed_name = host_name(allowed); allowed_name && boost::algorithm::iequals(*name, *allowed_name)) return true;
    auto listening = address_literal(names.listen_address);
    auto literal = address_literal(*name);
    if (!listening) return false;
    bool loopback_name = boost::algorithm::iequals(*name, "localhost") || (literal && literal->is_loopback());
    if (listening->is_loopback()) return loopback_name;
    // On every address, a page may come by any of them (a rebound name is never a literal).
    if (listening->is_unspecified()) return loopback_name || literal.has_value();
    return literal && *literal == *listening;
}

} // namespace tq::screen::web
