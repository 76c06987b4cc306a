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
#include "common/rebuild_notice.h"
#include "data/player_file.h"
#include "data/puzzle_file.h"
#include "data/roster.h"
#include "manager/subject_files.h"
#include "platform/machine.h"

namespace tq {

namespace {

constexpr const char* could_not_write = " could not be written";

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
    load_roster_with_notice(list);
    const item_list shown = shown_names(list);
    display_field("SCRTIT", title);
    send_command("OPEN,SHRT_SCR.AID,17,45");
    std::string reply;
    int picked = 0;
    do {
        reply.clear();
        picked = pick_from_list(list.count(), 1, list_keys, shown, reply, student_list_typing(list));
    } while (reply == "RET" && picked == 1);
    if (reply != "RET") return std::nullopt;
    return list.player_number(picked);
}

// Runs `change` under the course folder lock. True when the change failed (the caller then
// says so, the lock released); false when it was made, or when the lock could not be had
// (lock_for_change has told the user).
template <typename Change> bool fails_under_lock(std::string_view what, Change change) {
    const auto lock = lock_for_change(what);
    return lock && !change();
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
    std::optional<int> number;
    bool added = false;
    {
        const auto lock = lock_for_change("The new user");
        if (!lock) return;
        number = new_player_number();
        added = number && create_player_file(*number, name);
        if (!added) delete_player_index();
    }
    // Told once the lock is released: the message waits for the user.
    if (added)
        message_box("USER ADDED", name + " was added and can log on now.");
    else if (!number)
        tell_not_saved("The new user", "no player number is left above the highest one");
    else
        tell_not_saved("The new user", "the file " + player_file_name(*number) + could_not_write);
}

void rename_user() {
    if (auto n = pick_student("SELECT A USER TO BE EDITED")) {
        auto name = read_player_name(*n);
        const bool renamed = name && name_input_box(*name, "Enter the new name.") == 1;
        if (!renamed) {
            delete_player_index();
        } else if (fails_under_lock("The new name", [&] { return rename_player(*n, *name); })) {
            tell_not_saved("The new name", "the file " + player_file_name(*n) + could_not_write);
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
        } else if (fails_under_lock("The deletion", [&] {
                       if (!delete_player_file(*n)) return false;
                       // The next student given this number must not inherit a stranger's game.
                       delete_saved_puzzle(*n);
                       return true;
                   })) {
            tell_not_saved("The deletion",
                           "the file " + player_file_name(*n) + " could not be deleted");
        }
    }
    close_student_list();
}

} // namespace tq
