// The score viewer of the current student, and the printed grade report.
#pragma once

#include <string_view>

namespace tq {

/// Shows the current student's scores for a subject he picks, with their totals; "PRT" prints
/// the grade report, "BAK" leaves. The window stack is left as it was found.
void view_scores();

/// Prints the grade report of the current student for the subject (name and file prefix) on
/// the printer device; does nothing when the printer is not ready.
void print_grade_report(std::string_view subject, std::string_view prefix);

} // namespace tq
