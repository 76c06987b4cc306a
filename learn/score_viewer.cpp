// The score viewer: the student picks a subject and sees his records of it with their totals.
#include "learn/score_viewer.h"

#include <optional>
#include <string>

#include "common/channel.h"
#include "common/dialogs.h"
#include "common/help_viewer.h"
#include "common/list_picker.h"
#include "common/run_state.h"
#include "data/subjects.h"
#include "learn/subject_totals.h"
#include "platform/machine.h"

namespace tq {

namespace {

// Lets the student pick a subject, then shows the totals and a browsable list of his records for
// it. view_scores drives the sequence: it reads the subject rows, has one chosen, turns the name
// into a file prefix, gathers the totals by that prefix and hands them to the display helpers.
// Both lists go through pick_from_list, whose reply code decides whether to show help, print,
// leave or ask again. Windows are opened and closed by command, so each early return has to send
// its own CLOSE.
constexpr std::string_view key_suffix = ",ESC=A,FK0=V,UPA=P,DNA=N,RIA=N,LEA=N";

void send_all(std::initializer_list<std::string_view> commands) {
    for (auto command : commands) send_command(command);
}

// The subject picked in the list of subject names; nullopt when the student leaves.
// A single subject is only shown and taken.
std::optional<std::string> choose_subject(const item_list& rows) {
    // Element 0 of the rows is a placeholder, so four elements mean three subjects, at indexes 1
    // to 3.
    const int count = static_cast<int>(rows.size()) - 1;
    if (count == 1) {
        std::string reply = "DIS";
        pick_from_list(count, 1, key_suffix, rows, reply);
        return rows[1];
    }
    for (;;) {
        std::string reply;
        const int picked = pick_from_list(count, 1, key_suffix, rows, reply);
        if (reply == "BAK" || reply == "ESC") return std::nullopt;
        if (reply == "HLP") show_help("selsubj.hlp");
        // The index is checked because the rows are read with it directly; a "RET" with an index
        // outside 1 to count just shows the list again.
        if (reply == "RET" && picked >= 1 && picked <= count) return rows[picked];
    }
}

void show_totals(std::string_view subject, const subject_totals& totals) {
    send_command("MERGE,SEESCOR.AID,3,1");
    display_field("NAME", run().current_user);
    display_field("SUBJECT", subject);
    display_field("AVE_SCORE", std::to_string(totals.average_score()));
    display_field("BONUS$", std::to_string(totals.bonus_sum));
    display_field("LES_COMP", std::to_string(totals.completed()));
    display_field("TOT_LESS", std::to_string(totals.lesson_files));
    // Without lesson files there is no total to take a percentage of, so the field is left as the
    // form drew it.
    if (totals.lesson_files > 0)
        display_field("PER_COMP", std::to_string(totals.percent_completed()));
    display_field("PUZ_SOL", std::to_string(totals.puzzles_solved));
}

void browse_scores(std::string_view subject, std::string_view prefix,
                   const subject_totals& totals) {
    // The empty first row keeps the records at indexes from 1, as pick_from_list is given them in
    // choose_subject too.
    item_list rows{""};
    for (const auto& record : totals.records)
        rows.push_back(record.lesson + " " + record.high_score + " " + record.tries);
    std::string reply;
    // Only "BAK" leaves. After help, a printout or any other key, "ESC" included, the list is
    // shown again.
    while (reply != "BAK") {
        // The reply is also an input of pick_from_list (choose_subject passes "DIS" in it), so the
        // last key must not be carried into the next call.
        reply.clear();
        pick_from_list(totals.completed(), 1, key_suffix, rows, reply);
        if (reply == "HLP") show_help("seescorh.hlp");
        if (reply == "PRT") print_grade_report(subject, prefix);
    }
}

} // namespace

void view_scores() {
    open_wait_message();
    const auto rows = read_subject_rows(80);
    if (!rows) {
        // Closes the wait message, which is still open on this path; the normal path closes it
        // with the first command below.
        send_command("CLOSE");
        return;
    }
    send_all({"CLOSE", "OPTION,EFFECT,INVISIBLE", "OPEN,MAINSCR.AID,1,1", "MERGE,SCR_TIT.AID,3,42"});
    if (!run().cga_display) send_command("MERGE,SELSUB.IMG,3,42");
    send_all({"MERGE,BUTT1.AID,20,50", "OPTION,EFFECT,VISIBLE"});

    // An empty subject list offers nothing to choose.
    const auto chosen = rows->size() > 1 ? choose_subject(*rows) : std::nullopt;
    if (!chosen) {
        send_command("CLOSE");
        return;
    }
    std::string subject = *chosen;
    trim_spaces(subject);

    // Carries the title area over to a fresh main screen: the region is saved to a file, the
    // window with the subject list is closed, and the region is restored into the newly opened
    // one. The save must come before the CLOSE.
    send_all({"OPTION,EFFECT,INVISIBLE", "SAVE,3,42,19,80,TEMP.TMP", "CLOSE",
              "OPEN,MAINSCR.AID,1,1", "RESTORE,TEMP.TMP", "MERGE,MERCOV.AID,4,42",
              "MERGE,BUTT1.AID,20,50", "OPTION,EFFECT,VISIBLE"});

    const std::string prefix = subject_prefix(subject, subject_match::last, 80).value_or("");
    // Checked before the totals are gathered, so that a subject without lessons gets a message
    // instead of an empty score screen.
    if (files().find(prefix + "LES.*").empty()) {
        message_box("FILE NOT FOUND", "There were no lessons found for " + subject + ".");
        send_command("CLOSE");
        return;
    }
    const subject_totals totals = gather_subject_totals(prefix);
    show_totals(subject, totals);
    browse_scores(subject, prefix, totals);
    send_all({"OPTION,EFFECT,INVISIBLE", "CLOSE", "OPTION,EFFECT,VISIBLE"});
}

} // namespace tq
