// A bar chart as the printer kit prints it: a title, then one horizontal bar a row.
#pragma once

#include <string>
#include <vector>

namespace tq::printkit {

struct chart_bar {
    std::string label; // left of the bar (code page 437)
    double value = 0;  // 0 to the chart's full value
    std::string note;  // right of the bar: the value in words or figures
};

struct bar_chart {
    std::string title;
    double full = 1; // the value of a bar that fills its track
    std::vector<chart_bar> bars;
};

/// How many of `blocks` a bar fills: its share of the full value, rounded, within 0 to
/// `blocks`.
int filled_blocks(const chart_bar& bar, double full, int blocks);

} // namespace tq::printkit
