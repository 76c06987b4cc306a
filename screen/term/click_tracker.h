// Tells a double click from a single one: a second press of the left button on the same
// cell soon after the first.
#pragma once

namespace tq::screen::term {

class click_tracker {
public:
    /// Milliseconds within which a second press counts as a double click.
    static constexpr long interval_ms = 400;
    /// A left-button press at a cell at a time in milliseconds; true when it completes a
    /// double click (a third press then starts over).
    bool press(int row, int column, long now_ms);

private:
    bool pending_ = false;
    int row_ = 0, column_ = 0;
    long time_ = 0;
};

} // namespace tq::screen::term
