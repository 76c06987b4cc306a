// Player files "PLR.%d": the header line with the student's name and number, and one score
// record per (subject prefix, lesson number) after it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

/// A score record as the score viewer and the grade report use it: the texts of its fields
/// exactly as stored (the viewer shows them as they are).
struct score_record {
    std::string lesson;     // field 1: lesson number
    std::string high_score; // field 5
    std::string tries;      // field 6
    std::string bonus;      // field 7: bonus dollars; empty when the line has only seven fields
};

/// The player index: "%d,%s" lines of player number and name, a cache of the player files.
inline constexpr std::string_view player_index_file = "plridx.dat";

/// The name of the player file of player n: "PLR.%d".
std::string player_file_name(int player_number);

/// What became of a change of a player file: written; not written because the player has no
/// file (nothing is recorded for him); or not written for the reason in `problem` (plain
/// words), the old file kept whole.
struct record_outcome {
    enum status_kind { written, no_player_file, failed } status = written;
    std::string problem;
};


/// Records a finished test in the student's player file: appends a new record or updates the first one of this
/// prefix and lesson, with today's date from the platform clock. The read and the rewrite
/// happen under the course folder lock; the file is replaced whole, every line it does not
/// change copied byte for byte, so a failure leaves the old file whole.
record_outcome record_test_score(int player_number, std::string_view prefix, int lesson_number,
                                 int score, int bonus_dollars);

/// Sets the bonus dollars (field 7) of the first record of this prefix and lesson in the
/// student's player file, keeping the rest of that line and every other line: the
/// puzzle game's result, added after `record_test_score` wrote the score with bonus 0. A
/// file without such a record is left alone (and counts as written).
record_outcome record_test_bonus(int player_number, std::string_view prefix, int lesson_number,
                                 int bonus_dollars);

/// True when the player file of n opens and holds at least one line after its header line.
bool has_scores(int player_number);

/// The score records of one subject in the player file of n, in file order: every line after
/// the header that splits into at least seven fields and whose field 0 equals the prefix
/// exactly. Lines are read up to 80 characters. Empty when the file cannot be opened.
std::vector<score_record> read_score_records(int player_number, std::string_view prefix);

/// Creates the player file of n holding the header line "%s, ,%d" (name, n), under the course
/// folder lock: the player index is deleted first, so that a program ended between the two
/// steps never leaves an index that misses the new student. False when the lock could not be
/// had or the file could not be written.
bool create_player_file(int player_number, std::string_view name);

/// The student's name: field 0 of the header line of the player file of n; nullopt when the
/// file cannot be opened or its first line is empty.
std::optional<std::string> read_player_name(int player_number);
/// As read_player_name, from the player file of that name (any spelling of "PLR.%d").
std::optional<std::string> read_player_name(std::string_view file_name);

/// Gives the player file of n the header line of a new name and keeps every other line byte
/// for byte, under the course folder lock, deleting the player index before the file is
/// replaced (so no index outlives the old name). The file is replaced whole; false (and the
/// old file unchanged) when it could not be.
bool rename_player(int player_number, std::string_view new_name);

/// Deletes the player index and then the player file of n, under the course folder lock (an
/// index never lists a student whose file is gone). False when the lock could not be had or
/// the file could not be deleted.
bool delete_player_file(int player_number);

/// Deletes the player index "plridx.dat", so that the next roster load rebuilds it.
void delete_player_index();

} // namespace tq
