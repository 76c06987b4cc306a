// A small program that drives tqscreen the way the student program's start-up does: the
// title picture and its hot areas, a menu screen with a name box, and Escape to end. The
// session tests of tqscreen run it until the student program itself is there to run.
#include "common/channel.h"
#include "common/device_routines.h"
#include "common/run_state.h"
#include "platform/console.h"
#include "platform/machine.h"

using namespace tq;

namespace {

std::string read_reply_to(std::string_view command) {
    send_command(command);
    return read_reply(3);
}

void show_notice(const char* title) {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,MESSAGE.AID,10,20");
    display_field("TITLE", title);
    send_command("DISPLAY,MESSAGE,1=A notice from the title screen.");
    send_command("OPTION,EFFECT,VISIBLE");
    while (read_reply_to("SCREEN,INPUT") != "AOK") {
    }
    send_command("CLOSE");
}

void menu() {
    send_command("MERGE,BLANK.IMG,3,42");
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,MAINSCR.AID,1,1");
    send_command("MERGE,USERMENU.AID,3,42");
    send_command("OPTION,EFFECT,VISIBLE");
    for (;;) {
        std::string reply = read_reply_to("SCREEN,INPUT");
        if (reply == "UEX") break;
        if (reply == "HLP") {
            send_command("OPEN,WAITMESS.IMG,9,9");
            send_command("CLOSE");
            show_notice("HELP");
        }
    }
    send_command("CLOSE");
}

} // namespace

int main(int argc, char** argv) {
    install(real_machine(argc, argv, false));
    try {
        send_command("OPTION,INITIAL");
        send_command("MODE,16");
        send_command("LIBRARY,DISK,TQDE.LBR");
        send_command("MOUSE,YES");
        send_command("MOUSE,DOUBLECLICK=RET");
        send_command("OPTION,COLOR,M=0");
        send_command("USE,TQINTRO.IMG");
        pointer_reset();
        pointer_show(true);
        for (;;) {
            int k = wait_key_or_click();
            if (k == 0) k = con().read_byte();
            int x = pointer_x(), y = pointer_y();
            bool in_row = y >= 14 && y <= 27;
            if ((k == 256 && in_row && x >= 8 && x <= 80) || k == 'c') show_notice("CREDITS");
            else if ((k == 256 && in_row && x >= 103 && x <= 168) || k == 'o') show_notice("ABOUT TQ");
            else if (k == 27) break;
            else {
                menu();
                send_command("USE,TQINTRO.IMG");
            }
        }
        send_command("MODE,3");
    } catch (const input_closed&) {
        return 1;
    }
    return 0;
}
