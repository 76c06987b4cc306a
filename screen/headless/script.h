// Session scripts of the headless front end: user actions interleaved with what the screen
// must show after them. The language is described in screen/headless/README.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/model/keys.h"

namespace tq::screen {

struct script_step {
    enum class kind {
        key,         // `keys`: each delivered at its own wait for input
        press,       // `keys`: each taken by the busy program's next key check ("KEY")
        pause,       // `seconds` of session time pass (notices run out); nothing waits
        click,       // at (row, column) or on `name` (element `element`)
        double_click,
        move,
        wait,        // `text` on screen at the next wait for input; `seconds` to get there
        expect,      // `text` on screen
        expect_not,  // `text` not on screen
        block,       // `lines` on screen, one under the other, in the same column
        changed,     // the screen differs from the one the last action was given at
        dump,        // writes the screen as `name`.txt and `name`.png
        timeout,     // `seconds` allowed for the program to reach its next wait
        file,        // `name`: `text` is "exists", "missing" or text the file must contain
        quit,        // ends the session: the program's input is closed
        end,         // the program ends by itself, with `status` when given
    } type = kind::key;
    std::vector<key_press> keys;
    int row = 0, column = 0, element = 1;
    std::string name, text;
    std::vector<std::string> lines;
    double seconds = 0;
    std::optional<int> status;
    bool file_must_contain = false;
    int line_number = 0;
};

/// Reads a script; nullopt with `error` naming the line of a fault.
std::optional<std::vector<script_step>> parse_script(std::string_view text, std::string& error);

} // namespace tq::screen
