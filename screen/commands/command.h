// The command interpreter of the screen manager: one handler per verb, all listed in one
// table. A command that is malformed, unknown or names something that does not exist
// changes nothing; where a reply is due it gets an empty one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/model/input.h"
#include "screen/model/screen_model.h"

namespace tq::screen {

/// What a command asks of the host besides changing the model.
struct command_result {
    bool has_reply = false;
    std::vector<std::string> reply; // lines, written each with a carriage return
    std::optional<input_kind> input; // "SCREEN,INPUT...": run input, its end is the reply
    bool beep = false;
    bool mode_changed = false;
    /// Adds a reply line. The program reads a reply up to a carriage return and takes
    /// backspace and the 0 that starts an extended key as editing, and 0x01 in its echo could
    /// open a frame: such bytes in a field's text are answered as spaces.
    void answer(std::string line) {
        for (char& c : line)
            if (c == '\r' || c == '\b' || c == '\0' || c == '\x01') c = ' ';
        has_reply = true;
        reply.push_back(std::move(line));
    }
};

/// A verb's handler: the model and the text after "VERB," (empty when none).
using command_handler = void (*)(screen_model& screen, std::string_view arguments,
                                 command_result& result);

struct command_entry {
    std::string_view verb;
    command_handler run;
};

/// Every verb the screen manager knows.
const std::vector<command_entry>& command_table();

/// Carries out one command text (without its framing).
command_result run_command(screen_model& screen, std::string_view text);

// Handlers, one per verb (commands/<verb>.cpp).
void command_option(screen_model&, std::string_view, command_result&);
void command_mode(screen_model&, std::string_view, command_result&);
void command_library(screen_model&, std::string_view, command_result&);
void command_mouse(screen_model&, std::string_view, command_result&);
void command_use(screen_model&, std::string_view, command_result&);
void command_open(screen_model&, std::string_view, command_result&);
void command_merge(screen_model&, std::string_view, command_result&);
void command_close(screen_model&, std::string_view, command_result&);
void command_display(screen_model&, std::string_view, command_result&);
void command_screen(screen_model&, std::string_view, command_result&);
void command_exit(screen_model&, std::string_view, command_result&);
void command_scroll(screen_model&, std::string_view, command_result&);
void command_beep(screen_model&, std::string_view, command_result&);
void command_message(screen_model&, std::string_view, command_result&);
void command_save(screen_model&, std::string_view, command_result&);
void command_restore(screen_model&, std::string_view, command_result&);

} // namespace tq::screen
