// The scores of a course as a spreadsheet: CSV (RFC 4180) in UTF-8.
#pragma once

#include <ostream>

namespace tq::interop {

/// The header row of the scores.
inline constexpr const char* score_columns[] = {
    "player", "student", "subject", "prefix", "lesson", "lesson title", "first date",
    "first score", "high score date", "high score", "tries", "bonus"};

/// The scores of the course folder of the installed file service as CSV: the header row,
/// then for every player file ("PLR.n", by player number) one row for every lesson of every
/// subject of the subject list, in list and lesson order, with the score record's fields
/// (dates as YYYY-MM-DD) or empty ones when the student has not finished a test of that
/// lesson; then one row for each of his records that names no lesson of the course, so that
/// nothing recorded is left out. Every field quoted, lines ended by CR LF. The rows go to `out`
/// in pieces as they are made, one player file read at a time, so the memory it takes does not
/// grow with the number of students; false, and nothing more written, as soon as `out` fails.
bool write_scores_csv(std::ostream& out);

} // namespace tq::interop
