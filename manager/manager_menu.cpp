// The system-manager menu: the form with a sample of the students' feedback pictures, and the
// dispatch of its buttons to the panels and the user, subject, lesson and printout actions.
#include "manager/manager_menu.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/channel.h"
#include "common/help_viewer.h"
#include "manager/lesson_actions.h"
#include "manager/lesson_picker.h"
#include "manager/manager_state.h"
#include "manager/printouts.h"
#include "manager/subject_actions.h"
#include "manager/subject_picker.h"
#include "manager/user_actions.h"
#include "platform/machine.h"

namespace tq {

namespace {

// One picture name, without its extension, and the two caption lines shown with it.
struct feedback_sample {
    std::string_view picture, line1, line2;
};

constexpr std::string_view right_answer = "getting the right answer";
constexpr std::string_view wrong_answer = "getting the wrong answer";
constexpr std::string_view early_try = "on the 1st or 2nd try.";
constexpr std::string_view third_try = "on the third try.";

// The array size is repeated as the factor 15 in show_feedback_sample, so adding or removing a row
// means changing both.
constexpr std::array<feedback_sample, 15> samples{{
    {"112right", right_answer, early_try}, {"212right", right_answer, early_try},
    {"312right", right_answer, early_try}, {"412right", right_answer, early_try},
    {"512right", right_answer, early_try}, {"112wrong", wrong_answer, early_try},
    {"212wrong", wrong_answer, early_try}, {"312wrong", wrong_answer, early_try},
    {"412wrong", wrong_answer, early_try}, {"512wrong", wrong_answer, early_try},
    {"13right", right_answer, third_try},  {"23right", right_answer, third_try},
    {"33right", right_answer, third_try},  {"13wrong", wrong_answer, third_try},
    {"23wrong", wrong_answer, third_try},
}};

void show_feedback_sample() {
    const int r = rng().next();
    // Scales the random number to a table index, which needs a value from 0 to 32767. For example
    // 20000 * 15 / 32768 gives 9, the "512wrong" row, and 32767 gives 14, the last one.
    // Multiplying before dividing matters, as the integer division would otherwise yield 0.
    const feedback_sample& s = samples[static_cast<std::size_t>(r * 15 / 32768)];
    send_command("MERGE," + std::string(s.picture) + ".img,11,52");
    display_field("WHATIS,1", s.line1);
    display_field("WHATIS,2", s.line2);
}

// A panel re-opens the menu form (without a new sample) and merges its forms.
void open_panel(std::initializer_list<std::string_view> merges) {
    // Closing and re-opening the form drops what the previous panel merged into it. The close and
    // open are paired, so one menu form stays open for run_manager_menu to close at the end.
    // Effects are switched off meanwhile and back on after the last merge.
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("CLOSE");
    send_command("OPEN,SYS_MANS.AID,1,1");
    for (std::string_view m : merges) send_command(m);
    send_command("OPTION,EFFECT,VISIBLE");
}

// Stores the choice in the shared manager state, where the actions read it afterwards; any result
// other than 1 counts as no choice.
bool choose_subject() {
    return select_subject(manager().subject_name, manager().subject_prefix) == 1;
}

// The order matters: the lesson picker needs the prefix that choose_subject has just stored, and
// the short circuit skips it when no subject was chosen. A subject chosen before the lesson is
// cancelled stays in the manager state.
bool choose_subject_and_lesson() {
    return choose_subject() &&
           select_lesson(manager().subject_prefix, manager().lesson_file, "SELECT A LESSON") != 0;
}

// The action is a plain function pointer, so table lambdas cannot capture anything and take their
// subject and lesson from manager().
struct menu_entry {
    std::string_view reply;
    void (*action)();
};

// In the order the replies are compared; "EXT" ends the loop before the table is consulted.
constexpr std::array<menu_entry, 18> dispatch{{
    {"MUS", [] { open_panel({"MERGE,EDITUSER.AID,3,42"}); }},
    {"MLE",
     [] {
         // The panel is opened before the subject is asked for, so cancelling leaves it on screen
         // without the options form.
         open_panel({"MERGE,EDITLESS.AID,3,42"});
         if (!choose_subject()) return;
         send_command("MERGE,EDLESOPT.AID,5,50");
         display_field("SUBJECT", manager().subject_name);
     }},
    {"MSU", [] { open_panel({"MERGE,EDITSUBJ.AID,3,42"}); }},
    {"REP", [] { open_panel({"MERGE,EDITLESS.AID,3,42", "MERGE,REPORTSS.AID,5,50"}); }},
    {"HLP", [] { show_help("sysmanh.hlp"); }},
    {"DSB", delete_subject},
    {"ASB", add_subject},
    {"ALE", [] { add_lesson(); }},
    {"ELE", [] { edit_existing_lesson(); }},
    {"DLE", delete_lesson},
    {"AUS", add_user},
    {"EUS", rename_user},
    {"DUS", delete_user},
    {"PLS",
     [] {
         // The name and lesson file are read only after a successful choice, so cancelling prints
         // nothing and returns to the menu loop.
         if (choose_subject_and_lesson())
             print_lesson(manager().subject_name, manager().lesson_file);
     }},
    {"PST", print_study_guide},
    {"PTS",
     [] {
         if (choose_subject_and_lesson())
             print_serialized_test(manager().subject_name, manager().lesson_file);
     }},
    {"PPZ",
     [] {
         if (choose_subject()) print_puzzle_list(manager().subject_name, manager().subject_prefix);
     }},
    {"PCR",
     [] {
         if (choose_subject_and_lesson())
             print_class_report(manager().subject_name, manager().subject_prefix,
                                manager().lesson_file);
     }},
}};

} // namespace

void run_manager_menu() {
    send_command("OPTION,VERTICAL,Y");
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,SYS_MANS.AID,1,1");
    send_command("OPTION,EFFECT,VISIBLE");
    show_feedback_sample();
    for (;;) {
        // Each pass waits for one input and runs its action to the end before asking again. A
        // reply that matches no entry does nothing.
        send_command("SCREEN,INPUT");
        const std::string reply = read_reply(3);
        if (reply == "EXT") break;
        for (const menu_entry& entry : dispatch) {
            if (entry.reply != reply) continue;
            entry.action();
            // Leaves only the table search; the menu loop goes on.
            break;
        }
    }
    // Undoes the vertical option set on entry and closes the form with effects off, then turns
    // them on again for whatever is shown next.
    send_command("OPTION,VERTICAL,N");
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("CLOSE");
    send_command("OPTION,EFFECT,VISIBLE");
}

} // namespace tq
