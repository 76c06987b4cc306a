// Start-up, title loop and shut-down of the student program.
#include "learn/title_screen.h"

#include <string_view>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/help_viewer.h"
#include "common/program_start.h"
#include "common/run_state.h"
#include "learn/main_menu.h"
#include "platform/machine.h"
#include "platform/protocol.h"

namespace tq {

namespace {

constexpr int left_click = 256;

void start_up(const std::vector<std::string>& arguments) {
    run().cga_display = !arguments.empty() && arguments[0] == "6";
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
    send_command("MODE,3");
    delete_files("*.$HS");
    delete_files("TEMP*.*");
}

} // namespace tq
