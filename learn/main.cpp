// tqlearn: the student program; `tqlearn --set-supervisor-password` sets the supervisor's
// password instead.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "common/program_start.h"
#include "common/run_state.h"
#include "data/roster.h"
#include "learn/set_supervisor_password.h"
#include "learn/title_screen.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/self_host.h"
#include "printkit/text_pages.h"

int main(int argc, char** argv) {
    if (argc > 1 && argv[1] == tq::set_password_option) {
        const bool reset = argc > 2 && argv[2] == tq::reset_option;
        if (argc > (reset ? 3 : 2)) {
            std::cerr << "usage: tqlearn " << tq::set_password_option << " ["
                      << tq::reset_option << "]\n";
            return 2;
        }
        auto files = tq::make_disk_files(std::filesystem::current_path());
        return tq::set_supervisor_password(*files, 0, std::cout,
                                           {reset, static_cast<unsigned>(::geteuid())});
    }
    tq::run_under_screen_manager(argc, argv);
    try {
        tq::start_program(argc, argv);
        tq::printkit::use_installed_printer();
        tq::install_roster_hook();
        tq::run_title_screen(tq::run().arguments);
    } catch (const tq::input_closed&) {
        // The screen manager went away: nothing more can be shown.
        return 2;
    }
    return 0;
}
