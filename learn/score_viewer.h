// The score viewer of the current student, and the printed grade report.
#pragma once

namespace tq {

void view_scores();

} // namespace tq
