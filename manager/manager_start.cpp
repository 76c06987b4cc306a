// Start-up of the manager program: the generator, the screen set-up when run on its own, the
// menu.
#include "manager/manager_start.h"

#include "common/program_start.h"
#include "common/run_state.h"
#include "common/settings_notice.h"
#include "manager/manager_menu.h"
#include "platform/machine.h"

namespace tq {

void run_manager_program(bool set_up_screen) {
    rng().seed(static_cast<unsigned>(time_source().seconds_of_day()));
    if (set_up_screen) {
        set_up_screen_manager(run().cga_display);
        tell_ignored_settings(); // on its own, no login before it has told them
    }
    run_manager_menu();
}

} // namespace tq
