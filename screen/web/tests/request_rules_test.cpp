// Request targets, origins and listen addresses of the classroom server.
#include "screen/web/request_rules.h"

#include <gtest/gtest.h>

#include "screen/web/web_server.h"

namespace {

using namespace tq::screen::web;

// Checks the rules for Origin and Host headers, request targets and listen addresses as plain
// function calls, without starting a server. Each test walks a table of inputs and expected
// results, and puts the row's input in the failure message, since one EXPECT line serves the whole
// table. The refused rows matter as much as the accepted ones: many differ from an accepted row in
// one detail, such as a port, a suffix or a bracket.
TEST(request_rules, origin_must_be_the_page_host) {
    // The origin must be http or https followed by exactly the Host value, compared without regard
    // to case. The row ending in ":8080.evil.example" begins with the whole host, so a prefix
    // comparison would let it through. In the last row both hosts are empty and so equal, yet the
    // answer must be no.
    struct {
        const char* origin;
        const char* host;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:8080", "127.0.0.1:8080", true},
        {"https://class.example.org", "class.example.org", true},
        {"http://Class.Example.org", "class.example.org", true},
        {"http://127.0.0.1:8081", "127.0.0.1:8080", false},   // another port is another site
        {"http://evil.example", "127.0.0.1:8080", false},
        {"http://127.0.0.1:8080.evil.example", "127.0.0.1:8080", false},
        {"http://127.0.0.1", "127.0.0.1:8080", false},
        {"null", "127.0.0.1:8080", false},                     // a file or sandboxed page
        {"", "127.0.0.1:8080", false},                         // no Origin: no browser page
        {"ftp://127.0.0.1:8080", "127.0.0.1:8080", false},
        {"http://", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(origin_allowed(c.origin, c.host), c.allowed) << c.origin << " / " << c.host;
}

TEST(request_rules, host_names_a_server_answers_to) {
    // Names are given without a port, the IPv6 one in brackets. The rows below reach them with a
    // port and in other case, as in "TQ.School.Example:8443".
    const std::vector<std::string> proxy = {"tq.school.example", "[fd00::11]"};
    struct {
        const char* host;
        const char* listen;
        bool allowed;
    } cases[] = {
        // on a loopback address: the loopback names, with or without a port
        {"localhost", "127.0.0.1", true},
        {"LocalHost:8080", "127.0.0.1", true},
        {"127.0.0.1", "127.0.0.1", true},
        {"127.0.0.1:8080", "127.0.0.1", true},
        {"[::1]:8080", "127.0.0.1", true},
        {"localhost:8080", "::1", true},
        {"127.0.0.2:8080", "127.0.0.2", true},
        {"evil.example", "127.0.0.1", false}, // a name rebound to 127.0.0.1
        {"evil.example:8080", "127.0.0.1", false},
        {"localhost.evil.example", "127.0.0.1", false},
        {"10.1.0.11:8080", "127.0.0.1", false},
        {"", "127.0.0.1", false},
        // the names given with --allowed-host, whatever the listen address
        {"tq.school.example", "127.0.0.1", true},
        {"TQ.School.Example:8443", "10.1.0.11", true},
        {"[fd00::11]:8080", "10.1.0.11", true},
        {"tq.school.example.evil", "10.1.0.11", false},
        // on another address: that address
        {"10.1.0.11:8080", "10.1.0.11", true},
        {"10.1.0.11", "10.1.0.11", true},
        {"10.1.0.12:8080", "10.1.0.11", false},
        {"localhost:8080", "10.1.0.11", false},
        {"127.0.0.1:8080", "10.1.0.11", false},
        {"evil.example", "10.1.0.11", false},
        // on every address: any address literal and localhost, never a name
        {"192.168.4.20:8080", "0.0.0.0", true},
        {"[fe80::1]:8080", "::", true},
        {"localhost:8080", "0.0.0.0", true},
        {"evil.example:8080", "0.0.0.0", false},
        // not a Host header at all
        {"127.0.0.1:", "127.0.0.1", false},
        {"127.0.0.1:65536", "127.0.0.1", false},
        {"127.0.0.1:80x", "127.0.0.1", false},
        {"127.0.0.1:-1", "127.0.0.1", false},
        {"::1", "::1", false}, // an IPv6 address in Host is bracketed
        {"[::1", "::1", false},
        {"[::1]x", "::1", false},
        {":8080", "127.0.0.1", false},
    };
    // Every row gets the same extra names, so a refused row also shows that these names admit
    // nothing beyond themselves.
    for (const auto& c : cases)
        EXPECT_EQ(host_allowed(c.host, {c.listen, proxy}), c.allowed) << c.host << " on " << c.listen;
    // The table accepts this name on the same address; with an empty list it must be refused,
    // which shows that the list alone let it in.
    EXPECT_FALSE(host_allowed("tq.school.example", {"127.0.0.1", {}}));
}

// The path ends at the question mark, whether or not a value follows it.
TEST(request_rules, target_path_and_query) {
    EXPECT_EQ(target_path("/session?display=cga"), "/session");
    EXPECT_EQ(target_path("/tq.js"), "/tq.js");
    EXPECT_EQ(target_path("/?x"), "/");
    // An empty string and nullopt are different answers: "?display" names the key without a value,
    // while "/session" lacks it. The "displays" and "xdisplay" rows need the whole key to match,
    // and "cga#x" must lose its fragment.
    struct {
        const char* target;
        std::optional<std::string> display;
    } cases[] = {
        {"/session?display=cga", "cga"},
        {"/session?a=1&display=ega&b", "ega"},
        {"/session?display", ""},
        {"/session?display=cga#x", "cga"},
        {"/session?displays=cga", std::nullopt},
        {"/session?xdisplay=cga", std::nullopt},
        {"/session", std::nullopt},
        {"/session?", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(query_value(c.target, "display"), c.display) << c.target;
}

TEST(request_rules, listen_addresses) {
    using pair = std::pair<std::string, std::string>;
    struct {
        const char* text;
        std::optional<pair> parsed;
    } cases[] = {
        {"8080", pair{"127.0.0.1", "8080"}},
        {"0", pair{"127.0.0.1", "0"}},
        {"0.0.0.0:80", pair{"0.0.0.0", "80"}},
        {"[::1]:8080", pair{"::1", "8080"}},
        {"localhost:65535", pair{"localhost", "65535"}},
        {"65536", std::nullopt},
        {":8080", std::nullopt},
        {"10.0.0.1:", std::nullopt},
        {"80x", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_listen_address(c.text), c.parsed) << c.text;
}

} // namespace
