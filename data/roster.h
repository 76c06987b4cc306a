// The roster: "SUPERVISOR" and every student, last name first, sorted, with player numbers;
// read from the player index "plridx.dat", which is rebuilt from the player files when missing.
#pragma once

#include <vector>

#include "common/text_utils.h"

namespace tq {

/// Entries 1..count() (element 0 unused, so the names go straight to the list picker).
/// Entry 1 is "SUPERVISOR" with player number 0 once loaded.
struct roster {
    item_list names{""};
    std::vector<int> numbers{0}; // numbers[k] is the player number of entry k
    int count() const { return static_cast<int>(names.size()) - 1; }
    int player_number(int entry) const { return numbers.at(static_cast<std::size_t>(entry)); }
};

/// At most this many students are taken from the index.
inline constexpr int roster_student_limit = 100;

/// Fills the roster afresh: "SUPERVISOR", then the students of the index (rebuilt behind the
/// wait notice when missing), sorted. Sets the highest player number. Returns count (>= 1).
int load_roster(roster& list);

/// The largest player number found by the last `load_roster`; 0 when there was no student.
int highest_player_number();

/// Appends up to `limit` students of "plridx.dat" to the roster, in index order, names in
/// last-name-first form. When the index cannot be opened it is rebuilt from the "plr.*"
/// files (in the order the directory search gives them) behind "OPEN,WAITMESS.IMG,9,9" and
/// "CLOSE". Returns the number of students added.
int read_player_index(roster& list, int limit);

/// Sorts the students (entries 2..count) by name, their numbers moving with them. Names are
/// compared byte by byte with a-z taken as A-Z; a name that begins another sorts first.
void sort_roster(roster& list);

/// Installs `load_roster` as the roster the dialogs check new names against
/// (common/roster_hook.h). The programs call it once at start-up.
void install_roster_hook();

} // namespace tq
