// Double-click detection.
#include "screen/term/click_tracker.h"

namespace tq::screen::term {

// Compares each press with the one before; a completed pair clears pending_, so same-cell presses
// at 0, 100 and 200 ms give false, true, false.
bool click_tracker::press(int row, int column, long now_ms) {
    bool is_double = pending_ && row == row_ && column == column_ && now_ms - time_ >= 0 &&
                     now_ms - time_ <= interval_ms;
    pending_ = !is_double;
    row_ = row;
    column_ = column;
    time_ = now_ms;
    return is_double;
}

} // namespace tq::screen::term
