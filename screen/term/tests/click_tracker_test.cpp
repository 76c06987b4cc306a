// Double clicks: the same cell, soon enough, and never three in a row.
#include "screen/term/click_tracker.h"

#include <gtest/gtest.h>

namespace {

using tq::screen::term::click_tracker;

// Each press answers whether it completes a double click, so a case lists the expected answers in
// order. In the last case presses at 0, 100, 200 and 300 give single, double, single, double: a
// double uses up both of its presses.
TEST(click_tracker, double_clicks) {
    struct press {
        int row, column;
        long time;
        bool is_double;
    };
    struct {
        const char* what;
        std::vector<press> presses;
    } cases[] = {
        {"two quick presses", {{3, 4, 1000, false}, {3, 4, 1200, true}}},
        {"at the interval", {{3, 4, 1000, false}, {3, 4, 1000 + click_tracker::interval_ms, true}}},
        {"just too late", {{3, 4, 1000, false}, {3, 4, 1001 + click_tracker::interval_ms, false}}},
        {"another cell", {{3, 4, 1000, false}, {3, 5, 1100, false}, {3, 5, 1200, true}}},
        {"third starts over", {{1, 1, 0, false}, {1, 1, 100, true}, {1, 1, 200, false},
                               {1, 1, 300, true}}},
    };
    for (const auto& c : cases) {
        // A new tracker for each case, because the earlier press it remembers would carry over.
        click_tracker clicks;
        for (const auto& p : c.presses)
            EXPECT_EQ(clicks.press(p.row, p.column, p.time), p.is_double) << c.what << " at " << p.time;
    }
}

} // namespace
