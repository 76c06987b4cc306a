// The table of verbs, and the interpreter that looks a command's verb up in it.
#include "screen/commands/command.h"

#include "screen/model/library.h"
#include "text/text_case.h"

namespace tq::screen {

// Cuts a command text at its first comma, upper-cases the part before it and scans a static list
// for an exact match, whose handler then fills the result. The list is built on the first call and
// shared by later ones.
const std::vector<command_entry>& command_table() {
    static const std::vector<command_entry> table = {
        {"OPTION", command_option},   {"MODE", command_mode},     {"LIBRARY", command_library},
        {"MOUSE", command_mouse},     {"USE", command_use},       {"OPEN", command_open},
        {"MERGE", command_merge},     {"CLOSE", command_close},   {"DISPLAY", command_display},
        {"SCREEN", command_screen},   {"EXIT", command_exit},     {"SCROLL", command_scroll},
        {"BEEP", command_beep},       {"MESSAGE", command_message}, {"SAVE", command_save},
        {"RESTORE", command_restore},
    };
    return table;
}

command_result run_command(screen_model& screen, std::string_view text) {
    command_result result;
    std::size_t comma = text.find(',');
    std::string verb = upper_ascii(text.substr(0, comma));
    // Without a comma, as in "BEEP", the whole text is the verb and the handler gets an empty
    // view; "OPEN,F,2,3" passes on "F,2,3".
    std::string_view arguments = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    for (const auto& entry : command_table())
        if (entry.verb == verb) {
            entry.run(screen, arguments, result);
            break;
        }
    return result;
}

} // namespace tq::screen
