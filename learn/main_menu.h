// Login and main menu of the student program.
#pragma once

namespace tq {

/// The login screen, then the main menu; returns to the title screen.
void run_main_menu();

/// The login screen: sets the current user and player number ("BACKTOCREDITS" when left).
void pick_user();

} // namespace tq
