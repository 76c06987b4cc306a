// The help viewer: finds a topic's section in "tqhelp.txt" (the course folder's, else the
// shipped one) and shows it in the help window as a scrollable list.
#include "common/help_viewer.h"

#include <string>

#include "common/channel.h"
#include "common/list_picker.h"
#include "common/run_state.h"
#include "platform/line_reader.h"
#include "platform/machine.h"
#include "text/text_case.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr int help_line_width = 80;
constexpr int most_help_lines = 99;

// The lines after the first header that begins with "~topic" (ignoring case), up to the next
// header or the end of the file; empty lines hold the byte 0xFF so that they show as rows.
item_list read_help_section(open_file& file, std::string_view topic) {
    const std::string header = "~" + std::string(topic);
    item_list items(1);
    std::string line;
    bool found = false;
    while (!found && read_line(line, help_line_width, file))
        found = starts_with_ignoring_case(line, header);
    while (found && static_cast<int>(items.size()) <= most_help_lines &&
           read_line(line, help_line_width, file) && !line.starts_with('~'))
        items.push_back(line.empty() ? std::string(1, '\xFF') : line);
    return items;
}

} // namespace

int show_help(std::string_view topic) {
    open_wait_message();
    // A course folder without a help text of its own uses the one shipped with the programs.
    auto file = files().open("tqhelp.txt", file_mode::read);
    if (!file && shared_files()) file = shared_files()->open("tqhelp.txt", file_mode::read);
    if (!file) {
        send_command("CLOSE");
        return 0;
    }
    const item_list items = read_help_section(*file, topic);
    file->close();
    send_command("CLOSE");
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,HELP_SCR.AID,4,8");
    if (!run().cga_display) send_command("MERGE,HELP_SCR.IMG,4,8");
    send_command("OPTION,EFFECT,VISIBLE");
    std::string reply;
    pick_from_list(static_cast<int>(items.size()) - 1, 1, list_keys, items, reply);
    send_command("CLOSE");
    send_command("SCREEN,FIRST");
    return 1;
}

} // namespace tq
