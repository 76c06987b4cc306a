// tqman: the manager program, started by tqlearn for the supervisor with tqlearn's arguments.
// Started on its own it sets up the screen manager itself, and on a terminal it first runs
// itself under tqscreen, as tqlearn does.
#include "common/program_start.h"
#include "data/roster.h"
#include "manager/manager_start.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/self_host.h"
#include "printkit/text_pages.h"

int main(int argc, char** argv) {
    tq::run_under_screen_manager(argc, argv);
    try {
        tq::start_program(argc, argv);
        tq::printkit::use_installed_printer();
        tq::install_roster_hook();
        tq::run_manager_program(!tq::started_by_student_program());
    } catch (const tq::input_closed&) {
        // The screen manager went away: nothing more can be shown.
        return 2;
    }
    return 0;
}
