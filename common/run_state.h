// Values kept for the whole run of a program and read by many screens.
#pragma once

#include <string>
#include <vector>

namespace tq {

struct run_state {
    bool cga_display = false;   // first argument "6": two-colour display, ".CIC"/".CIB" pictures
    bool sound_switch = true;   // sweeps play only while it is on
    std::string current_user;   // as the roster shows it; "SUPERVISOR"; "BACKTOCREDITS"
    int current_player_number = 0;
    std::vector<std::string> arguments; // the program's own arguments, passed on to tqman
    bool mouse_present = false; // set by pointer_reset
    std::vector<std::string> ignored_settings; // why, until the supervisor has been told
};

/// The run state of this program. Tests reset it with `run() = run_state{}`.
run_state& run();

} // namespace tq
