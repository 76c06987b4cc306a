// Shared pieces of the manager's unit tests: a fresh course folder with the fake screen
// manager and a reset manager state, and the command lists of the pickers and boxes.
#pragma once

#include <string>
#include <vector>

#include "common/roster_hook.h"
#include "data/roster.h"
#include "learn/tests/command_checks.h"
#include "learn/tests/screen_script.h"
#include "manager/manager_state.h"
#include "tests/support/test_machine.h"

namespace tq::testing {

struct manager_test : ::testing::Test {
    test_machine m;
    manager_test() {
        manager() = manager_state{};
        install_roster_hook();
    }
    ~manager_test() override { set_roster_loader(nullptr); }

    void choose_current_subject(std::string name, std::string prefix) {
        manager().subject_name = std::move(name);
        manager().subject_prefix = std::move(prefix);
    }
};

/// The commands of the subject and lesson pickers up to the list (the wait notice closed
/// before the list opens), with the list folded into "pick" as `outline` does.
inline std::vector<std::string> short_list(const std::string& title) {
    return {"OPTION,EFFECT,INVISIBLE", "DISPLAY,SCRTIT=" + title, "OPEN,SHRT_SCR.AID,17,45",
            "OPTION,EFFECT,VISIBLE", "pick", "CLOSE", "DISPLAY,SCRTIT="};
}

inline const std::vector<std::string> wait_notice{"OPTION,EFFECT,INVISIBLE",
                                                  "OPEN,WAITMESS.IMG,9,9",
                                                  "OPTION,EFFECT,VISIBLE", "CLOSE"};

/// A subject picker run whose list was shown (the subject list could be read).
inline std::vector<std::string> subject_picker() {
    return wait_notice + short_list("SELECT SUBJECT");
}

/// The commands of a yes/no box on the EGA display with one message line.
inline std::vector<std::string> yes_no_commands(const std::string& title, const std::string& line) {
    return {"OPTION,EFFECT,INVISIBLE", "OPEN,MESS_WIN.AID,10,20", "MERGE,MESS_WIN.IMG,10,20",
            "DISPLAY,TITLE=" + title,  "MERGE,DESP.IMG,10,20",    "OPTION,EFFECT,VISIBLE",
            "DISPLAY,MESSAGE,1=" + line, "SCREEN,INPUT",          "CLOSE"};
}

} // namespace tq::testing
