// Start-up of the manager program.
#pragma once

namespace tq {

/// Seeds the generator from the time of day, sets up the screen manager when the student
/// program has not (the manager run on its own), and runs the system-manager menu.
void run_manager_program(bool set_up_screen);

} // namespace tq
