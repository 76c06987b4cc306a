// The system-manager menu, the manager program's one top-level screen.
#pragma once

namespace tq {

/// Runs the menu until the supervisor leaves it.
void run_manager_menu();

} // namespace tq
