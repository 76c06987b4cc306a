// Sums of a subject's score records for the score viewer and the grade report.
#include "learn/subject_totals.h"

#include <string>

#include "common/run_state.h"
#include "platform/machine.h"
#include "text/numbers.h"

namespace tq {

// Adds up a subject's score records in one pass and derives averages and percentages from the sums
// on request. Scores of 70, 85 and 90 sum to 245 and average 81.
int subject_totals::average_score() const {
    return records.empty() ? 0 : static_cast<int>(score_sum / completed());
}

int subject_totals::percent_completed() const {
    // Multiplying first keeps the fraction: 7 of 12 lessons gives 700 / 12 = 58, where 7 / 12
    // would already be 0.
    return lesson_files > 0 ? completed() * 100 / lesson_files : 0;
}

int count_lesson_files(std::string_view prefix) {
    return static_cast<int>(files().find(std::string(prefix) + "les.*").size());
}

subject_totals gather_subject_totals(std::string_view prefix) {
    subject_totals totals;
    totals.records = read_score_records(run().current_player_number, prefix);
    for (const auto& record : totals.records) {
        totals.score_sum += decimal_value(record.high_score);
        const int bonus = decimal_value(record.bonus);
        totals.bonus_sum += bonus;
        if (bonus > 0) ++totals.puzzles_solved;
    }
    totals.lesson_files = count_lesson_files(prefix);
    return totals;
}

} // namespace tq
