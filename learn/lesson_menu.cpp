// Subject and lesson selection, then the lesson menu of one chosen lesson.
#include "learn/lesson_menu.h"

#include <optional>
#include <string>

#include "common/channel.h"
#include "common/dialogs.h"
#include "common/help_viewer.h"
#include "common/list_picker.h"
#include "common/rebuild_notice.h"
#include "common/run_state.h"
#include "data/lesson_catalogue.h"
#include "data/subjects.h"
#include "learn/practice_lesson.h"
#include "learn/study_material.h"
#include "learn/take_test.h"

namespace tq {

namespace {

void close_quietly() {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("CLOSE");
    send_command("OPTION,EFFECT,VISIBLE");
}

struct chosen_lesson {
    int number = 0;
    std::string file_name; // "%sLES.%d"
};

// Lets the student pick a lesson of the catalogue; nullopt when he leaves the picker.
std::optional<chosen_lesson> pick_lesson(const lesson_catalogue& lessons, std::string_view prefix,
                                         int button_set) {
    std::string picked;
    if (list_screen(picked, lessons.rows, lessons.count(), "SELLES.IMG", button_set,
                    "selless.hlp") == 0)
        return std::nullopt;
    const int number = lessons.numbers.at(static_cast<std::size_t>(last_picked_index()));
    return chosen_lesson{number, std::string(prefix) + "LES." + std::to_string(number)};
}

// The subject row the student works on: asked for when the list holds more than one.
std::optional<std::string> choose_subject(const item_list& subjects) {
    const int count = static_cast<int>(subjects.size()) - 1;
    std::string row = subjects[1];
    const list_typing typing = count > plain_subject_rows ? list_typing::jumps : list_typing::off;
    if (count > 1 && list_screen(row, subjects, count, "SELSUB.IMG", 1, "selsubj.hlp", typing) == 0)
        return std::nullopt;
    return row;
}

void run_lesson_menu(const std::string& subject, const std::string& prefix,
                     chosen_lesson lesson) {
    send_command("MERGE,LESS_MEN.AID,3,42");
    std::string reply;
    while (reply != "EXT") {
        send_command("SCREEN,INPUT");
        reply = read_reply(3);
        if (reply == "STM") {
            study_material(prefix, lesson.number);
        } else if (reply == "PRT") {
            practice_lesson(prefix, lesson.number, subject);
        } else if (reply == "TAT") {
            take_test(lesson.file_name, prefix, lesson.number, subject);
        } else if (reply == "SEL") {
            const lesson_catalogue lessons = load_lesson_catalogue_with_notice(prefix, 100);
            if (lessons.count() > 0)
                if (auto other = pick_lesson(lessons, prefix, 3)) lesson = *other;
        } else if (reply == "HLP") {
            show_help("lessopt.hlp");
        }
    }
}

} // namespace

void lesson_menu() {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,MAINSCR.AID,1,1");
    if (run().cga_display) send_command("MERGE,LOGO.IMG,3,1");
    send_command("OPTION,EFFECT,VISIBLE");

    const std::optional<item_list> subjects = read_subject_rows(140);
    if (!subjects) {
        message_box("FILE NOT FOUND", "Unable to open tqseries.dat.");
        send_command("CLOSE");
        return;
    }
    if (subjects->size() < 2) {
        message_box("FILE NOT FOUND", "No subjects were found.");
        close_quietly();
        return;
    }
    const std::optional<std::string> row = choose_subject(*subjects);
    if (!row) {
        close_quietly();
        return;
    }
    std::string subject = *row;
    trim_spaces(subject);
    // The trimmed name finds its line; a line whose name has spaces around it is found by
    // the name as it stands there. A line without a prefix has no lesson files to find.
    std::optional<std::string> prefix = subject_prefix(subject);
    if (!prefix) prefix = subject_prefix(*row);
    const lesson_catalogue lessons =
        prefix ? load_lesson_catalogue_with_notice(*prefix, 100) : lesson_catalogue{};
    if (lessons.count() == 0) {
        message_box("FILE NOT FOUND", "There were no lessons found for " + subject + ".");
        close_quietly();
        return;
    }
    const std::optional<chosen_lesson> lesson = pick_lesson(lessons, *prefix, 1);
    if (!lesson) {
        close_quietly();
        return;
    }
    run_lesson_menu(subject, *prefix, *lesson);
    close_quietly();
}

} // namespace tq
