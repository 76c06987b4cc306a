// tqscreen: the screen manager. Starts tqlearn (or another program) under it and shows its
// screens in the terminal, or plays a session script headless.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "screen/headless/headless_front_end.h"
#include "screen/host/host.h"
#include "screen/term/terminal_front_end.h"
#include "screen/web/request_rules.h"
#include "screen/web/web_server.h"
#include "platform/command_line.h"
#include "platform/process.h"
#include "platform/shared_files.h"

namespace fs = std::filesystem;
using namespace tq::screen;

namespace {

// Turns the command line into either a web server or a single session, and holds the help text for
// both. The options are read first, in one pass, and a web address hands everything to the server
// set-up and ends there. Otherwise a screen model is made, then a front end (script player or
// terminal), then the hosted program, and a host joins the three until the program ends. That
// order matters: a bad script or an unusable terminal is reported before any child process exists.
constexpr const char* usage =
    "usage: tqscreen [--headless --script FILE [--dump DIR]] [--program PATH] [-- ARGUMENTS]\n"
    "       tqscreen --web [ADDRESS:]PORT [--allowed-host NAME]... [--max-sessions N]\n"
    "                [--idle-timeout MINUTES] [-- ARGUMENTS]\n"
    "\n"
    "Runs tqlearn (found beside tqscreen) in the current directory, the course directory,\n"
    "and shows its screens in the terminal. ARGUMENTS go to the program (\"6\": CGA display).\n"
    "\n"
    "  --headless        no terminal: play a session script instead\n"
    "  --script FILE     the session script (see screen/headless/README.md)\n"
    "  --dump DIR        write each new screen as DIR/NNN.txt and DIR/NNN.png\n"
    "  --program PATH    run this program instead of tqlearn\n"
    "  --web [ADDRESS:]PORT  serve the course to browsers, a session for each (address\n"
    "                    127.0.0.1 unless given; ?display=cga in the URL: CGA display)\n"
    "  --allowed-host NAME  with --web: a host name the server answers to besides its own\n"
    "                    address (and localhost on a loopback address), as a reverse proxy\n"
    "                    passes it on in Host; repeatable\n"
    "  --max-sessions N  sessions served at once with --web (60)\n"
    "  --idle-timeout MINUTES  a session without a key or click this long ends (30)\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "See tqscreen(1).\n";

// Checks the option texts, fills the server's options and runs the server, whose result becomes
// the exit status. The numbers arrive as text because their defaults "60" and "30" take the same
// path as typed values.
int serve_web(const std::string& address, const std::vector<std::string>& allowed_hosts,
              const std::string& max_sessions, const std::string& idle_minutes, const fs::path& here, const std::string& program, const std::vector<std::string>& arguments) {
    tq::screen::web::web_options options;
    auto listen = tq::screen::web::parse_listen_address(address);
    char* sessions_end = nullptr;
    char* minutes_end = nullptr;
    long sessions = std::strtol(max_sessions.c_str(), &sessions_end, 10);
    double minutes = std::strtod(idle_minutes.c_str(), &minutes_end);
    // The end pointers catch trailing text: "60x" parses as 60 but stops at the x and is refused.
    // An empty or wordy session count parses as 0 and fails the minimum. Writing !(minutes > 0)
    // rather than minutes <= 0 also refuses "nan", which compares false with everything.
    if (!listen || sessions < 1 || *sessions_end || !(minutes > 0) || *minutes_end)
        return tq::refuse_command_line("tqscreen", "--web needs [ADDRESS:]PORT, --max-sessions "
                                                   "at least 1 and --idle-timeout a number of minutes");
    for (const std::string& name : allowed_hosts)
        if (!tq::screen::web::host_name(name))
            return tq::refuse_command_line("tqscreen", "--allowed-host needs a host name, not " + name);
    options.allowed_hosts = allowed_hosts;
    std::tie(options.address, options.port) = *listen;
    options.max_sessions = static_cast<int>(sessions);
    options.asset_directory = tq::shared_files_directory(here) / "web";
    options.session.library_directory = tq::shared_files_directory(here);
    options.session.program = program;
    options.session.arguments = arguments;
    // Fractions of a minute count: "0.5" becomes 30000 ms. The cast drops what is left below a
    // millisecond.
    options.session.idle_limit = std::chrono::milliseconds(static_cast<long long>(minutes * 60000));
    return tq::screen::web::run_web_server(options);
}

// With TQ_ROUND_TRIPS naming a file, the round trips the session made go there at its end,
// for the bench: the console replies written and the device requests answered.
void write_round_trips(const host& h) {
    // Unset and empty both mean that no counts are wanted.
    const char* path = std::getenv("TQ_ROUND_TRIPS");
    if (!path || !*path) return;
    std::ofstream(path) << "replies " << h.replies_sent() << "\ndevice " << h.device_answers() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string script_file, dump_dir, program, web_address, max_sessions = "60", idle_minutes = "30";
    std::vector<std::string> arguments, allowed_hosts;
    // Options take effect in the order given, so --help ends the run before a later unknown option
    // is noticed, and a repeated single-value option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves the loop's own index past it, so
        // that it is not read again as an option. A missing value exits from here, since a lambda
        // cannot return from main.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) std::exit(tq::refuse_command_line("tqscreen", a + " needs a value"));
            out = argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            return 0;
        } else if (a == "--version") {
            std::cout << tq::version_line("tqscreen") << "\n";
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--script") {
            value(script_file);
        } else if (a == "--dump") {
            value(dump_dir);
        } else if (a == "--program") {
            value(program);
        } else if (a == "--web") {
            value(web_address);
        } else if (a == "--allowed-host") {
            // Each use appends an empty string and fills it in place, which is what makes the
            // option repeatable.
            value(allowed_hosts.emplace_back());
        } else if (a == "--max-sessions") {
            value(max_sessions);
        } else if (a == "--idle-timeout") {
            value(idle_minutes);
        } else if (a == "--") {
            // The rest goes to the program untouched, even if it looks like an option: "tqscreen
            // -- 6" gives the one argument "6". With nothing after "--" the range is empty.
            arguments.assign(argv + i + 1, argv + argc);
            break;
        } else {
            return tq::refuse_command_line("tqscreen", "unknown option " + a);
        }
    }
    if (headless && script_file.empty())
        return tq::refuse_command_line("tqscreen", "--headless needs --script FILE");
    const fs::path here = tq::program_directory(argv[0]);
    // The program is started with execv, which does not search PATH, so a --program name without a
    // slash is looked for in the current directory.
    if (program.empty()) program = (here / "tqlearn").string();
    if (!web_address.empty())
        return serve_web(web_address, allowed_hosts, max_sessions, idle_minutes, here, program, arguments);

    // Declared before the front end and the host, so it is destroyed after them; the host keeps
    // references to both.
    screen_model screen;
    screen.set_library_directory(tq::shared_files_directory(here));
    // The hosted program is started without a change of directory, so "." is the same directory
    // for both.
    screen.set_course_directory(".");

    std::unique_ptr<front_end> front;
    // Does not own the player, which belongs to front; stays null in a terminal session.
    headless_front_end* script_player = nullptr;
    if (headless) {
        std::ifstream in(script_file, std::ios::binary);
        if (!in) {
            std::cerr << "tqscreen: cannot read " << script_file << "\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        // The whole script is parsed up front, so a mistake in its last step is reported before
        // the first one is played.
        auto steps = parse_script(text.str(), error);
        if (!steps) {
            std::cerr << script_file << ": " << error << "\n";
            return 2;
        }
        auto player = std::make_unique<headless_front_end>(std::move(*steps), dump_dir);
        // Taken before the move, which leaves player empty.
        script_player = player.get();
        front = std::move(player);
    } else {
        try {
            front = std::make_unique<term::terminal_front_end>();
        } catch (const std::exception& e) {
            std::cerr << "tqscreen: " << e.what() << " (use --headless --script FILE without a terminal)\n";
            return 2;
        }
    }

    program_process process;
    std::string error;
    if (!start_program(program, arguments, process, error)) {
        // A normal session has finish called at the end of host::run, which is not reached here.
        front->finish();
        std::cerr << "tqscreen: " << error << "\n";
        return 2;
    }
    host h(screen, *front);
    // The host takes over the channel descriptors and returns once the program has been waited
    // for. A program ended by a signal gives 128 plus its number, such as 143 for SIGTERM (15).
    int status = h.run(std::move(process));
    // Written only now, when the counts can no longer grow.
    write_round_trips(h);
    // In a headless run the player is given the program's status and decides the exit status.
    if (script_player) return script_player->conclude(status);
    return status;
}
