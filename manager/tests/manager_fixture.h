// Shared pieces of the manager's unit tests: a fresh course folder with the fake screen
// manager and a reset manager state, and the command lists of the pickers and boxes.
#pragma once

#include <string>
#include <vector>

#include "common/list_picker.h"
#include "common/type_ahead.h"
#include "data/roster.h"
#include "learn/tests/command_checks.h"
#include "learn/tests/screen_script.h"
#include "manager/manager_state.h"
#include "tests/support/faulty_files.h"
#include "tests/support/test_machine.h"

namespace tq::testing {

struct manager_test : ::testing::Test {
    test_machine m;
    manager_test() { manager() = manager_state{}; }

    // Queues a picker run ended by Enter on the row, then the answer of the box it leads to.
    void pick_and_answer(int row, std::string_view answer) {
        answer_picker(m.screen, "RET", row);
        m.screen.reply(answer);
    }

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

/// The EXIT command of the manager's short lists: the picker's keys and `list_keys`, then
/// the type-ahead keys when the list is long enough to have them.
inline std::string short_list_exit(bool typing) {
    return "EXIT,ESC=A,FK0=V,RET=V,PGU=A,PGD=A,HOM=A,END=A,UPA=A,DNA=A" + std::string(list_keys) +
           std::string(typing ? type_ahead_key_actions() : "");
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

/// The whole message of the message boxes titled `title`, in order: their lines joined with
/// spaces.
inline std::vector<std::string> box_messages(const std::vector<std::string>& commands,
                                             std::string_view title) {
    std::vector<std::string> found;
    bool in_box = false;
    for (const std::string& c : commands) {
        if (c.starts_with("DISPLAY,TITLE=")) {
            in_box = c.substr(14) == title;
            if (in_box) found.emplace_back();
        } else if (in_box && c.starts_with("DISPLAY,MESSAGE,")) {
            std::string& text = found.back();
            text += (text.empty() ? "" : " ") + c.substr(c.find('=') + 1);
        } else if (c == "CLOSE") {
            in_box = false;
        }
    }
    return found;
}

/// True when every write, replace and removal of the file (lower case) happens while the
/// course folder lock is held, and there is at least one.
inline bool written_under_lock(const faulty_files& f, std::string_view name) {
    int depth = 0;
    bool seen = false;
    for (const std::string& e : f.events) {
        if (e == "lock") ++depth;
        if (e == "unlock") --depth;
        for (std::string_view kind : {"write ", "replace ", "remove "})
            if (e.starts_with(kind) && std::string_view(e).substr(kind.size()) == name) {
                if (depth == 0) return false;
                seen = true;
            }
    }
    return seen;
}

} // namespace tq::testing
