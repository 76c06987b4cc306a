// The scores from the main menu: the current student's, or for the supervisor those of a
// student he picks from the roster.
#include "learn/student_scores.h"

#include <string>

#include "common/dialogs.h"
#include "common/list_picker.h"
#include "common/rebuild_notice.h"
#include "common/run_state.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "learn/score_viewer.h"

namespace tq {

namespace {

// Makes the student the current user while it lives (the score viewer and the grade report
// show the current user), and gives the supervisor back after.
class acting_as {
public:
    acting_as(const std::string& name, int number)
        : saved_user_(run().current_user), saved_number_(run().current_player_number) {
        run().current_user = name;
        run().current_player_number = number;
    }
    ~acting_as() {
        run().current_user = saved_user_;
        run().current_player_number = saved_number_;
    }
    acting_as(const acting_as&) = delete;
    acting_as& operator=(const acting_as&) = delete;

private:
    std::string saved_user_;
    int saved_number_;
};

} // namespace

void show_scores_or_say_none() {
    if (has_scores(run().current_player_number))
        view_scores();
    else
        message_box("NO SCORES", "No scores were found for " + run().current_user + ".");
}

void view_student_scores() {
    roster list;
    load_roster_with_notice(list);
    // The students without the supervisor's entry, which has no scores.
    const item_list shown = shown_names(list);
    const item_list students(shown.begin() + 1, shown.end());
    const int count = static_cast<int>(students.size()) - 1;
    if (count == 0) {
        message_box("NO STUDENTS", "There are no students yet. Add them with System manager.");
        return;
    }
    std::string picked;
    while (list_screen(picked, students, count, "SELSTUD.IMG", 1, "supscor.hlp",
                       student_list_typing(list)) == 1) {
        const int entry = last_picked_index() + 1; // the roster entry of the picked row
        if (entry < 2 || entry > list.count()) continue;
        const acting_as student(list.names[static_cast<std::size_t>(entry)], list.player_number(entry));
        show_scores_or_say_none();
    }
}

} // namespace tq
