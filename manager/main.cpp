// tqman: the manager program, started by tqlearn for the supervisor.
#include "common/program_start.h"
#include "data/roster.h"
#include "platform/console.h"

int main(int argc, char** argv) {
    try {
        tq::start_program(argc, argv);
        tq::install_roster_hook();
    } catch (const tq::input_closed&) {
        return 2;
    }
    return 0;
}
