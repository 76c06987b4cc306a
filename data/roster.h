// The roster: "SUPERVISOR" and every student, last name first, sorted, with player numbers;
// read from the player index "plridx.dat", which is rebuilt from the player files when missing.
#pragma once

#include <functional>
#include <vector>

#include "text/text_utils.h"

namespace tq {

/// Entries 1..count() (element 0 unused, so the names go straight to the list picker).
/// Entry 1 is "SUPERVISOR" with player number 0 once loaded.
struct roster {
    item_list names{""};
    std::vector<int> numbers{0}; // numbers[k] is the player number of entry k
    int count() const { return static_cast<int>(names.size()) - 1; }
    int students() const { return count() - 1; }
    int player_number(int entry) const { return numbers.at(static_cast<std::size_t>(entry)); }
};

/// At most this many students are taken from the index: one for each player number
/// (positive, 16 bits), which bounds what a damaged index can make the programs hold.
inline constexpr int roster_student_limit = 32767;

/// A class: up to this many students the lists of students keep the plain keys they have
/// always had; a longer roster, a school's, adds type-ahead to them.
inline constexpr int class_students = 100;

/// Appends up to `limit` students rebuilt from the "plr.*" files, in the order the directory
/// search gives them, and writes the index "plridx.dat" anew from them under the course folder
/// lock. Returns the number of students added.
int rebuild_player_index(roster& list, int limit);

/// How a missing index is rebuilt: `rebuild_player_index`, or a caller's rebuild around it
/// (the dialogs show the wait notice meanwhile).
using index_rebuild = std::function<int(roster& list, int limit)>;

/// Appends up to `limit` students of "plridx.dat" to the roster, in index order, names in
/// last-name-first form; when the index cannot be opened, `rebuild` gives them. Returns the
/// number of students added.
int read_player_index(roster& list, int limit,
                      const index_rebuild& rebuild = rebuild_player_index);

/// Fills the roster afresh: "SUPERVISOR", then the students of the index (rebuilt when
/// missing), sorted. Sets the highest player number. Returns count (>= 1).
int load_roster(roster& list, const index_rebuild& rebuild = rebuild_player_index);

/// The largest player number found by the last `load_roster`; 0 when there was no student.
int highest_player_number();

/// Sorts the students (entries 2..count) by name, their numbers moving with them. Names are
/// compared byte by byte with a-z taken as A-Z; a name that begins another sorts first;
/// students of the same name follow their player numbers.
void sort_roster(roster& list);

/// What the lists of students show for entries 1..count (element 0 unused): each name, and
/// for students who share a name (a-z case ignored) with another student, the name followed
/// by the player number in brackets, the name cut so that both fit in 30 characters:
/// "Smith, John (12)" and "Smith, John (31)". Expects the roster as `load_roster` sorts it.
item_list shown_names(const roster& list);

} // namespace tq
