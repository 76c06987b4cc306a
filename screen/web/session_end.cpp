// The server log's words for how a session ended.
#include "screen/web/session_end.h"

#include <sys/wait.h>

#include <cstring>

namespace tq::screen::web {

// Session processes exit with run_session's result, and this turns the wait status back into
// words. The signal test comes first because WEXITSTATUS has a meaning only for a process that
// exited by itself.
std::string describe_session_end(int wait_status) {
    if (WIFSIGNALED(wait_status))
        return std::string("killed by signal ") + std::to_string(WTERMSIG(wait_status)) + " (" +
               strsignal(WTERMSIG(wait_status)) + ")";
    // The cast is defined for a status outside the enumerators too: 9, say, matches no case and
    // reaches the last return.
    switch (static_cast<session_end>(WEXITSTATUS(wait_status))) {
    case session_end::left: return "the student left the program";
    case session_end::page_closed: return "the page was closed or its connection lost";
    case session_end::idle: return "no key or click for the idle time";
    case session_end::stopped: return "the server stopped";
    case session_end::flooded: return "its page sent more keys and clicks at once than a session takes";
    case session_end::not_reading: return "its page did not read what the server sent";
    case session_end::not_started: return "it could not start (the handshake or the program failed)";
    case session_end::program_failed: return "the program ended with an error";
    }
    // With no default label above, a compiler can warn about an enumerator without a case.
    return "status " + std::to_string(WEXITSTATUS(wait_status));
}

} // namespace tq::screen::web
