// The supervisor's "Scores": a student's scores and grade report, seen without logging in as
// the student.
#pragma once

namespace tq {

/// The current user's scores in the score viewer, or the message "NO SCORES" when his
/// player file holds none.
void show_scores_or_say_none();

/// Lists the students; the one picked is shown in the score viewer, as if he had logged in,
/// and the list comes back until the supervisor leaves it. The current user stays the
/// supervisor.
void view_student_scores();

} // namespace tq
