// The name input box: asks for a person's name and refuses one that another user, or the
// supervisor, already has.
#include <algorithm>
#include <string>

#include "common/channel.h"
#include "common/dialogs.h"
#include "common/roster_hook.h"
#include "common/run_state.h"
#include "common/text_case.h"
#include "common/text_utils.h"

namespace tq {

namespace {

constexpr int prompt_width = 15;
constexpr int prompt_lines = 3;
constexpr std::size_t longest_name = 30;

// True when an entry other than the user's own old name has this name (last name first).
bool taken_by_another(const item_list& roster, std::string_view wanted, std::string_view old) {
    return std::any_of(roster.begin() + std::min<std::size_t>(1, roster.size()), roster.end(),
                       [&](const std::string& entry) {
                           return same_ignoring_case(entry, wanted) &&
                                  !same_ignoring_case(entry, old);
                       });
}

} // namespace

int name_input_box(std::string& name, std::string_view prompt) {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,INPBOX.AID,10,26");
    if (!run().cga_display) send_command("MERGE,INPBOX.IMG,10,26");
    send_command("OPTION,EFFECT,VISIBLE");
    display_field("INP25", name);
    const auto lines = wrap_text(prompt, prompt_width);
    for (int i = 0; i < prompt_lines && i < static_cast<int>(lines.size()); ++i)
        send_command("DISPLAY,MESS," + std::to_string(i + 1) + "=" + lines[i]);

    std::string old_name = name;
    last_name_first(old_name);
    const item_list roster = load_roster_names();

    for (;;) {
        send_command("SCREEN,FIRST,INP25");
        send_command("EXIT,RET=V,ESC=A,UPA=U,DNA=D,TAB=N,BAT=P");
        send_command("SCREEN,INPUT/RC");
        const std::string reply = read_reply(3);
        if (reply == "ESC") {
            send_command("CLOSE");
            return 0;
        }
        if (reply != "AOK" && reply != "RET") continue;
        send_command("SCREEN,RECOVER,INP25");
        std::string typed = read_reply();
        trim_spaces(typed);
        if (typed.size() > longest_name) {
            typed.resize(longest_name);
            trim_spaces(typed);
        }
        if (typed.empty()) continue;
        std::string reordered = typed;
        last_name_first(reordered);
        if (taken_by_another(roster, reordered, old_name)) continue;
        name = typed;
        send_command("CLOSE");
        return 1;
    }
}

} // namespace tq
