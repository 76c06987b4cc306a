// Adding, renaming and deleting students. A student is his player file "PLR.%d"; after every
// change the player index is deleted so that both programs rebuild it from the player files.
#include "manager/user_actions.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "common/channel.h"
#include "common/course_lock.h"
#include "common/dialogs.h"
#include "common/list_picker.h"
#include "data/player_file.h"
#include "data/puzzle_file.h"
#include "data/roster.h"
#include "manager/subject_files.h"
#include "platform/machine.h"

namespace tq {

namespace {

// One above the highest player number in use: of the roster, and of every player file in
// the folder, so that a player file the index does not list is never overwritten. nullopt
// when that would be beyond the largest number (a file "PLR.2147483647" made by hand).
std::optional<int> new_player_number() {
    const int highest = std::max(highest_player_number(), highest_file_number("PLR"));
    if (highest == std::numeric_limits<int>::max()) return std::nullopt;
    return highest + 1;
}

// Opens the short list of students under the panel and lets the supervisor pick one; Enter
// on the supervisor's row does not leave. The student's number, or nullopt when none.
std::optional<int> pick_student(std::string_view title) {
    roster list;
    load_roster(list);
    display_field("SCRTIT", title);
    send_command("OPEN,SHRT_SCR.AID,17,45");
    std::string reply;
    int picked = 0;
    do {
        reply.clear();
        picked = pick_from_list(list.count(), 1, list_keys, list.names, reply);
    } while (reply == "RET" && picked == 1);
    if (reply != "RET") return std::nullopt;
    return list.player_number(picked);
}

void close_student_list() {
    send_command("CLOSE");
    display_field("SCRTIT", "");
}

} // namespace

void add_user() {
    std::string name;
    if (name_input_box(name, "Enter first and last name:") == 0) return;
    // The number is found and its file created under one lock, so that two supervisors
    // adding at once never take the same number.
    bool numbered = true;
    if (const auto lock = lock_for_change("The new user")) {
        const auto number = new_player_number();
        numbered = number.has_value();
        if (numbered) create_player_file(*number, name);
        delete_player_index();
    }
    if (!numbered) tell_not_saved("The new user", "no player number is left above the highest one");
}

void rename_user() {
    if (auto n = pick_student("SELECT A USER TO BE EDITED")) {
        auto name = read_player_name(*n);
        const bool renamed = name && name_input_box(*name, "Enter the new name.") == 1;
        if (!renamed) {
            delete_player_index();
        } else if (const auto lock = lock_for_change("The new name")) {
            rename_player(*n, *name);
            delete_player_index();
        }
    }
    close_student_list();
}

void delete_user() {
    if (auto n = pick_student("SELECT A USER TO BE DELETED")) {
        const auto name = read_player_name(*n);
        const bool confirmed =
            name &&
            yes_no_box("CONFIRM DELETION", "Are you sure you want to delete " + *name + "?") == 'Y';
        if (!confirmed) {
            delete_player_index();
        } else if (const auto lock = lock_for_change("The deletion")) {
            // The index goes first: a program ended between the two leaves no index listing
            // a student whose file is gone (a name whose tests would record nothing).
            delete_player_index();
            delete_player_file(*n);
            // The next student given this number must not inherit a stranger's game.
            delete_saved_puzzle(*n);
        }
    }
    close_student_list();
}

} // namespace tq
