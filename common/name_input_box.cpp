// The text box that asks for a short text, and the name input box built on it, which
// refuses, saying why, a name that another user, or the supervisor, already has.
#include <algorithm>
#include <string>

#include "common/channel.h"
#include "common/dialogs.h"
#include "common/rebuild_notice.h"
#include "common/run_state.h"
#include "text/text_case.h"
#include "text/text_utils.h"

namespace tq {

namespace {

// Puts a prompt and a starting text on the screen, then reads replies until the user gives a
// usable name or presses Escape. The name box opens first and loads the roster once; each try is
// then trimmed, checked for emptiness and commas, turned last name first and compared with the
// roster. The caller's name changes only when a try is accepted, and the box is closed on both
// ways out.
constexpr int prompt_width = 15;
constexpr int prompt_lines = 3;
constexpr std::size_t longest_text = 30;

// The entry other than the user's own old name that has this name (last name first), or
// nullptr when none has.
const std::string* taken_by_another(const item_list& names, std::string_view wanted,
                                    std::string_view old) {
    const auto found =
        std::find_if(names.begin() + std::min<std::size_t>(1, names.size()), names.end(),
                     [&](const std::string& entry) {
                         return same_ignoring_case(entry, wanted) && !same_ignoring_case(entry, old);
                     });
    return found == names.end() ? nullptr : &*found;
}

// Why a name that another entry has is refused: the supervisor's, or a student's.
void tell_name_taken(const std::string& entry) {
    if (same_ignoring_case(entry, "SUPERVISOR"))
        message_box("NAME IN USE", "SUPERVISOR is the supervisor's name. Type a student's first "
                                   "and last name.");
    else
        message_box("NAME IN USE", "A student of that name exists. Type another name, or the "
                                   "same with a middle initial.");
}

} // namespace

void open_text_box(std::string_view text, std::string_view prompt) {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,INPBOX.AID,10,26");
    if (!run().cga_display) send_command("MERGE,INPBOX.IMG,10,26");
    send_command("OPTION,EFFECT,VISIBLE");
    display_field("INP25", text);
    const auto lines = wrap_text(prompt, prompt_width);
    for (int i = 0; i < prompt_lines && i < static_cast<int>(lines.size()); ++i)
        send_command("DISPLAY,MESS," + std::to_string(i + 1) + "=" + lines[i]);
}

std::optional<std::string> read_text_box() {
    for (;;) {
        send_command("SCREEN,FIRST,INP25");
        send_command("EXIT,RET=V,ESC=A,UPA=U,DNA=D,TAB=N,BAT=P");
        send_command("SCREEN,INPUT/RC");
        const std::string reply = read_reply(3);
        if (reply == "ESC") return std::nullopt;
        // Any other key code starts a new round, which sends the field and exit settings again
        // before the next input.
        if (reply != "AOK" && reply != "RET") continue;
        send_command("SCREEN,RECOVER,INP25");
        std::string typed = read_reply();
        trim_spaces(typed);
        // Cutting at 30 characters can leave a space at the end, as when the 30th falls between
        // two words, hence the second trim.
        if (typed.size() > longest_text) {
            typed.resize(longest_text);
            trim_spaces(typed);
        }
        return typed;
    }
}

int name_input_box(std::string& name, std::string_view prompt) {
    open_text_box(name, prompt);
    std::string old_name = name;
    last_name_first(old_name);
    roster students;
    load_roster_with_notice(students);

    for (;;) {
        const auto typed = read_text_box();
        if (!typed) {
            send_command("CLOSE");
            return 0;
        }
        if (typed->empty()) continue;
        if (typed->find(',') != std::string::npos) {
            message_box("NO COMMAS", "A name cannot hold a comma. Type the first name first, "
                                     "as in Ann Brown.");
            continue;
        }
        std::string reordered = *typed;
        last_name_first(reordered);
        if (const std::string* other = taken_by_another(students.names, reordered, old_name)) {
            tell_name_taken(*other);
            continue;
        }
        name = *typed;
        send_command("CLOSE");
        return 1;
    }
}

} // namespace tq
