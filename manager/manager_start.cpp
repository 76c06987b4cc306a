// Start-up of the manager program: the generator, the screen set-up when run on its own, the
// menu.
#include "manager/manager_start.h"

#include "common/program_start.h"
#include "common/run_state.h"
#include "manager/manager_menu.h"
#include "platform/machine.h"

namespace tq {

void run_manager_program(bool set_up_screen) {
    rng().seed(static_cast<unsigned>(time_source().seconds_of_day()));
    if (set_up_screen) set_up_screen_manager(run().cga_display);
    run_manager_menu();
}

} // namespace tq
