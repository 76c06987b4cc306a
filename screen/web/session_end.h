// How a browser session ended: the session process's exit status, which the server turns
// into words for its log.
#pragma once

#include <string>

namespace tq::screen::web {

enum class session_end {
    left = 0,          // the program ended by itself with status 0: the student left it
    page_closed = 1,   // the tab closed or the connection was lost
    idle = 2,          // no key or click for the idle time
    stopped = 3,       // the server stopped (or died) and ended it
    flooded = 4,       // the page sent more keys and clicks than a session holds
    not_reading = 5,   // the page left more output unread than a session holds
    not_started = 6,   // the WebSocket handshake or the program's start failed
    program_failed = 7 // the program ended by itself with another status
};

/// The words for a session process's end, from its wait status (a signal included).
std::string describe_session_end(int wait_status);

} // namespace tq::screen::web
