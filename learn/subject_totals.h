// The score records of one subject of the current student, and the totals the score viewer
// and the grade report show for them.
#pragma once

#include <string_view>
#include <vector>

#include "data/player_file.h"

namespace tq {

struct subject_totals {
    std::vector<score_record> records; // in file order; their number is the lessons completed
    long long score_sum = 0; // sums of ints: no overflow however large a hand-edited field
    long long bonus_sum = 0;
    int puzzles_solved = 0; // records with bonus dollars above 0
    int lesson_files = 0;   // names matching "%sles.*"

    int completed() const { return static_cast<int>(records.size()); }
    int average_score() const; // truncated; 0 without records
    int percent_completed() const; // truncated, not capped at 100; 0 without lesson files
};

/// The number of files matching "%sles.*" with the prefix.
int count_lesson_files(std::string_view prefix);

/// Reads the current student's records of the subject and counts its lesson files.
subject_totals gather_subject_totals(std::string_view prefix);

} // namespace tq
