// The login screen and the main menu of the student program.
#include "learn/main_menu.h"

#include <string>

#include "common/channel.h"
#include "common/dialogs.h"
#include "common/help_viewer.h"
#include "common/list_picker.h"
#include "common/rebuild_notice.h"
#include "common/run_state.h"
#include "data/roster.h"
#include "learn/lesson_menu.h"
#include "learn/student_scores.h"
#include "learn/supervisor_check.h"
#include "platform/machine.h"
#include "text/text_case.h"

namespace tq {

namespace {

constexpr std::string_view supervisor = "SUPERVISOR";
constexpr std::string_view left_login = "BACKTOCREDITS";

bool is_supervisor(std::string_view user) { return same_ignoring_case(user, supervisor); }

void open_login_screen() {
    send_command("OPEN,MAINSCR.AID,1,1");
    if (run().cga_display) send_command("MERGE,LOGO.IMG,3,1");
    send_command("MERGE,SCR_TIT.AID,3,42");
    send_command("MERGE,BUTT2.AID,20,50");
    send_command("OPTION,EFFECT,VISIBLE");
}

void open_main_menu() {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,MAINSCR.AID,1,1");
    if (run().cga_display) send_command("MERGE,LOGO.IMG,3,1");
    if (is_supervisor(run().current_user)) {
        send_command("MERGE,MANMENU.AID,3,42");
        if (!run().cga_display) send_command("MERGE,BUTT2.IMG,16,50");
    } else {
        send_command("MERGE,USERMENU.AID,3,42");
        display_field("USER", run().current_user);
    }
    send_command("OPTION,EFFECT,VISIBLE");
}

} // namespace

void pick_user() {
    constexpr std::string_view key_suffix = ",UPA=P,DNA=N,TAB=A,BAT=A,ESC=A";
    send_command("OPTION,EFFECT,INVISIBLE");
    roster list;
    load_roster_with_notice(list);
    const item_list shown = shown_names(list);
    open_login_screen();
    for (;;) {
        std::string reply;
        const int picked =
            pick_from_list(list.count(), 1, key_suffix, shown, reply, student_list_typing(list));
        if (reply == "HLP") {
            show_help("logonh.hlp");
            continue;
        }
        if (reply == "BAK" || reply == "ESC") {
            run().current_user = left_login;
            send_command("CLOSE");
            return;
        }
        if (reply != "RET" || picked < 1 || picked > list.count()) continue;
        std::string name = list.names[static_cast<std::size_t>(picked)];
        trim_spaces(name);
        // Entry 1 is the supervisor, and so is a student entry of that name (a hand-edited
        // index): either gets the supervisor's menu, so the password must be given first.
        if ((picked == 1 || is_supervisor(name)) && !supervisor_check()) continue;
        run().current_user = name;
        run().current_player_number = list.player_number(picked);
        send_command("CLOSE");
        return;
    }
}

void run_main_menu() {
    send_command("MERGE,BLANK.IMG,3,42");
    pick_user();
    if (run().current_user == left_login) return;
    open_main_menu();
    std::string reply;
    for (;;) {
        if (reply == "EXT") {
            send_command("CLOSE");
            return;
        }
        send_command("SCREEN,INPUT");
        reply = read_reply(3);
        if (reply == "USE") {
            lesson_menu();
            reply.clear();
        } else if (reply == "UTL") {
            // Only the supervisor's menu offers the manager. When tqman cannot run (missing,
            // not startable) the menu simply goes on.
            if (is_supervisor(run().current_user)) processes().run_manager(run().arguments);
            reply.clear();
        } else if (reply == "SCR") {
            // The supervisor has no scores of his own: he sees his students' scores.
            if (is_supervisor(run().current_user))
                view_student_scores();
            else
                show_scores_or_say_none();
            reply.clear();
        } else if (reply == "UEX") {
            reply = "EXT";
        } else if (reply == "HLP") {
            show_help(is_supervisor(run().current_user) ? "sumnmenh.hlp" : "stmnmen.hlp");
            reply.clear();
        }
    }
}

} // namespace tq
