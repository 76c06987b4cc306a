// tqscreen: the screen manager. Starts tqlearn (or another program) under it and shows its
// screens in the terminal, or plays a session script headless.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "screen/headless/headless_front_end.h"
#include "screen/host/host.h"
#include "screen/term/terminal_front_end.h"

namespace fs = std::filesystem;
using namespace tq::screen;

namespace {

constexpr const char* usage =
    "usage: tqscreen [--headless --script FILE [--dump DIR]] [--program PATH] [-- ARGUMENTS]\n"
    "\n"
    "Runs tqlearn (found beside tqscreen) in the current directory, the course directory,\n"
    "and shows its screens in the terminal. ARGUMENTS go to the program (\"6\": CGA display).\n"
    "\n"
    "  --headless        no terminal: play a session script instead\n"
    "  --script FILE     the session script (see screen/headless/README.md)\n"
    "  --dump DIR        write each new screen as DIR/NNN.txt and DIR/NNN.png\n"
    "  --program PATH    run this program instead of tqlearn\n"
    "  --help            this text\n";

fs::path own_directory(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0);
    return self.parent_path();
}

} // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string script_file, dump_dir, program;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::cerr << "tqscreen: " << a << " needs a value\n" << usage;
                std::exit(2);
            }
            out = argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--script") {
            value(script_file);
        } else if (a == "--dump") {
            value(dump_dir);
        } else if (a == "--program") {
            value(program);
        } else if (a == "--") {
            arguments.assign(argv + i + 1, argv + argc);
            break;
        } else {
            std::cerr << "tqscreen: unknown option " << a << "\n" << usage;
            return 2;
        }
    }
    if (headless && script_file.empty()) {
        std::cerr << "tqscreen: --headless needs --script FILE\n";
        return 2;
    }
    fs::path here = own_directory(argv[0]);
    if (program.empty()) program = (here / "tqlearn").string();

    screen_model screen;
    screen.set_library_directory(here.parent_path() / "lib");
    screen.set_course_directory(".");

    std::unique_ptr<front_end> front;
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
        auto steps = parse_script(text.str(), error);
        if (!steps) {
            std::cerr << script_file << ": " << error << "\n";
            return 2;
        }
        auto player = std::make_unique<headless_front_end>(std::move(*steps), dump_dir);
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
        front->finish();
        std::cerr << "tqscreen: " << error << "\n";
        return 2;
    }
    host h(screen, *front);
    int status = h.run(process);
    if (script_player) return script_player->conclude(status);
    return status;
}
