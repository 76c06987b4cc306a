// The picture panel of the study guide editor: a list of the course's picture files, a
// preview, and the buttons that add a previewed picture to the next free place or remove
// the last one.
#include "manager/picture_panel.h"

#include "common/channel.h"
#include "common/help_viewer.h"
#include "common/list_picker.h"
#include "common/run_state.h"
#include "platform/machine.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr std::string_view panel_keys = ",UPA=P,DNA=N,TAB=A,BAT=A,ESC=A";
constexpr std::size_t most_picture_files = 250;

std::string recover_place(int place) {
    send_command("SCREEN,RECOVER,PIX," + std::to_string(place));
    std::string name = read_reply();
    trim_spaces(name);
    return name;
}

// Base names of the picture files of the display, at most 250.
item_list picture_files() {
    item_list names{""};
    for (const std::string& file : files().find(run().cga_display ? "*.cic" : "*.pic")) {
        if (names.size() > most_picture_files) break;
        names.push_back(split_fields(file, '.').front());
    }
    return names;
}

int first_free_place() {
    int place = 1;
    while (place <= picture_panel_places && !recover_place(place).empty()) ++place;
    return place;
}

// Reads all ten places back: a place emptied in the middle keeps the places after it.
void take_panel_back(picture_panel& panel) {
    panel.count = 0;
    for (int place = 1; place <= picture_panel_places; ++place) {
        std::string& name = panel.names[std::size_t(place) - 1];
        name = recover_place(place);
        if (!name.empty()) panel.count = place;
    }
}

bool returns_to_text(std::string_view reply) {
    return reply == "TAB" || reply == "BAT" || reply == "ESC" || reply == "EDI" || reply == "WIN";
}

} // namespace

int edit_picture_panel(picture_panel& panel) {
    const item_list pictures = picture_files();
    const int count = static_cast<int>(pictures.size()) - 1;
    int free_place = first_free_place();
    std::string previewed; // the name of the picture last previewed; empty: none yet
    int current_row = 1;
    for (;;) {
        std::string reply;
        const int picked = pick_from_list(count, current_row, panel_keys, pictures, reply);
        current_row = picked < 1 ? 1 : picked;
        if (reply == "RET" && count > 0) {
            previewed = pictures[std::size_t(picked)];
            trim_spaces(previewed);
            send_command("MERGE," + previewed + (run().cga_display ? ".CIC" : ".PIC") + ",18,2");
        } else if (reply == "ADD") {
            if (free_place <= picture_panel_places && count > 0 && !previewed.empty())
                display_field("PIX," + std::to_string(free_place++), previewed);
        } else if (reply == "REM") {
            if (free_place > 1) {
                --free_place;
                display_field("PIX," + std::to_string(free_place), "");
                panel.names[std::size_t(free_place) - 1].clear();
            }
        } else if (reply == "HLP") {
            show_help("studedit.hlp");
        } else if (reply == "QUT") {
            take_panel_back(panel);
            return 0;
        } else if (returns_to_text(reply)) {
            take_panel_back(panel);
            return 1;
        }
    }
}

} // namespace tq
