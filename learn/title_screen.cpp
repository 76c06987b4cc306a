// Start-up, title loop and shut-down of the student program.
#include "learn/title_screen.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/help_viewer.h"
#include "common/program_start.h"
#include "common/run_state.h"
#include "data/subjects.h"
#include "learn/main_menu.h"
#include "platform/machine.h"
#include "platform/protocol.h"
#include "text/text_case.h"

namespace tq {

namespace {

// The programs' own temporary files: the working copies "temp" and "TEMP.FIL" that rewrites
// once went through, and "*.$HS" files. A wider pattern such as "TEMP*.*" would also take a
// subject's files whose prefix begins with TEMP, or a lesson picture named "TEMPLE.PIC"; so
// only these names go, and never one that begins with the prefix of a listed subject.
void delete_temporary_files() {
    std::optional<std::vector<std::string>> prefixes; // read at the first file found
    auto of_a_subject = [&](const std::string& name) {
        if (!prefixes) prefixes = subject_prefixes();
        for (const std::string& prefix : *prefixes)
            if (!prefix.empty() && starts_with_ignoring_case(name, prefix)) return true;
        return false;
    };
    for (const char* pattern : {"*.$HS", "temp", "TEMP.FIL"}) delete_files(pattern, of_a_subject);
}

constexpr int left_click = 256;

void start_up(const std::vector<std::string>& arguments) {
    run().cga_display = cga_display_asked(arguments);
    set_up_screen_manager(run().cga_display);
    send_command("USE,TQINTRO.IMG");
    rng().seed(static_cast<unsigned>(time_source().seconds_of_day()));
    pointer_reset();
    pointer_show(true);
}

bool clicked_in(int k, int x, int y, int left, int right) {
    return k == left_click && x >= left && x <= right && y >= 14 && y <= 27;
}

void show_about(std::string_view topic) {
    pointer_show(false);
    show_help(topic);
    pointer_show(true);
}

} // namespace

title_action title_choice(int code, int x, int y) {
    // 46 is Alt+C as well as ".", 67 is F9 as well as "C"; 24 is Alt+O as well as Ctrl+X,
    // 79 is End as well as "O".
    if (clicked_in(code, x, y, 8, 80) || code == 46 || code == 67 || code == 99)
        return title_action::about_maker;
    if (clicked_in(code, x, y, 103, 168) || code == 24 || code == 79 || code == 111)
        return title_action::about_product;
    if (code == protocol::dos::escape) return title_action::leave;
    return title_action::main_menu;
}

void run_title_screen(const std::vector<std::string>& arguments) {
    start_up(arguments);
    for (;;) {
        int k = wait_key_or_click();
        if (k == protocol::dos::extended) k = con().read_byte();
        const int x = pointer_x();
        const int y = pointer_y();
        const title_action action = title_choice(k, x, y);
        if (action == title_action::leave) break;
        if (action == title_action::about_maker) {
            show_about("aboutkdr.hlp");
        } else if (action == title_action::about_product) {
            show_about("abouttq.hlp");
        } else {
            pointer_show(false);
            run_main_menu();
            send_command("USE,TQINTRO.IMG");
            pointer_show(true);
        }
    }
    set_video_mode(protocol::video_mode::text);
    delete_temporary_files();
}

} // namespace tq
