// A session: the host loop between one page and one program.
#include "screen/web/session.h"

#include <csignal>
#include <iostream>

#include "platform/protocol.h"
#include "screen/host/host.h"
#include "screen/web/web_front_end.h"

namespace tq::screen::web {

namespace {
void on_stop(int) { web_front_end::stop_from_signal(); }
} // namespace

int run_session(int socket, std::string request_text, bool cga, const session_setup& setup) {
    // The server asks a session to end with SIGTERM, and so does the kernel when the server
    // dies (see session_process); it then ends its program as a closed tab does.
    struct sigaction action {};
    action.sa_handler = on_stop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    web_front_end front(socket, std::move(request_text), setup.idle_limit);
    if (!front.connected()) return static_cast<int>(session_end::not_started);
    screen_model screen;
    screen.set_library_directory(setup.library_directory);
    screen.set_course_directory(".");
    std::vector<std::string> arguments = setup.arguments;
    if (cga) arguments.insert(arguments.begin(), std::to_string(protocol::video_mode::cga));
    program_process process;
    std::string error;
    if (!start_program(setup.program, arguments, process, error)) {
        std::cerr << "tqscreen: " << error << "\n";
        front.ended(2);
        return static_cast<int>(session_end::not_started);
    }
    host h(screen, front);
    int status = h.run(std::move(process));
    front.ended(status);
    if (auto reason = front.end_reason()) return static_cast<int>(*reason);
    return static_cast<int>(status == 0 ? session_end::left : session_end::program_failed);
}

} // namespace tq::screen::web
