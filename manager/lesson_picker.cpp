// The lesson picker: the lessons of a subject's catalogue in a short list under the panel.
#include "manager/lesson_picker.h"

#include "common/channel.h"
#include "common/dialogs.h"
#include "common/list_picker.h"
#include "common/rebuild_notice.h"
#include "data/lesson_catalogue.h"
#include "manager/subject_files.h"

namespace tq {

namespace {
// Upper limit handed to the catalogue loader for the number of lessons.
constexpr int most_lessons = 100;
} // namespace

int select_lesson(const std::string& prefix, std::string& lesson_file, const std::string& title) {
    open_wait_message(true);
    // Checked before any catalogue is loaded; the wait message is closed first so that it is not
    // left open under the error box.
    if (files_with_stem(prefix + "LES").empty()) {
        send_command("CLOSE");
        message_box("FILE NOT FOUND", "There were no lessons found for " + prefix + ".");
        return 0;
    }
    const lesson_catalogue catalogue = load_lesson_catalogue_with_notice(prefix, most_lessons);
    send_command("CLOSE");

    send_command("OPTION,EFFECT,INVISIBLE");
    display_field("SCRTIT", title);
    send_command("OPEN,SHRT_SCR.AID,17,45");
    send_command("OPTION,EFFECT,VISIBLE");
    std::string reply;
    const int picked = pick_from_list(catalogue.count(), 1, list_keys, catalogue.rows, reply);
    send_command("CLOSE");
    display_field("SCRTIT", "");
    // Only a pick confirmed with "RET" counts, and an empty catalogue fails the range check. On
    // each return of 0 lesson_file keeps its old value.
    if (reply != "RET" || picked < 1 || picked > catalogue.count()) return 0;
    // The numbers are indexed by the 1-based pick itself, with no subtraction. If pick 3 holds
    // lesson 12, prefix "BIO" gives "BIOLES.12".
    const int number = catalogue.numbers[static_cast<std::size_t>(picked)];
    lesson_file = prefix + "LES." + std::to_string(number);
    return number;
}

} // namespace tq
