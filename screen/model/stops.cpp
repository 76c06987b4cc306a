// The cursor's stops in screen order, and the way past a stop that was switched off.
#include "screen/model/stops.h"

#include <algorithm>

namespace tq::screen {

namespace {

struct placed {
    int row, column;
    stop s;
};

bool before(const placed& a, const placed& b, bool vertical) {
    if (vertical) return a.column != b.column ? a.column < b.column : a.row < b.row;
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

// Every stop in screen order, with or without the ones switched off.
std::vector<placed> placed_stops(const window& w, bool vertical, bool switched_off_too) {
    std::vector<placed> all;
    for (std::size_t i = 0; i < w.fields.size(); ++i) {
        const field& f = w.fields[i];
        if (f.mode == field_mode::show || !(f.enabled || switched_off_too)) continue;
        for (int n = 1; n <= f.count; ++n)
            all.push_back({f.element_row(n), f.element_column(n), stop{static_cast<int>(i), n, -1}});
    }
    for (std::size_t i = 0; i < w.buttons.size(); ++i) {
        const button& b = w.buttons[i];
        if (!b.hotspot && (b.enabled || switched_off_too))
            all.push_back({b.place.row, b.place.column, stop{-1, 1, static_cast<int>(i)}});
    }
    vertical = vertical && !w.stops_by_rows;
    std::stable_sort(all.begin(), all.end(),
                     [vertical](const placed& a, const placed& b) { return before(a, b, vertical); });
    return all;
}

} // namespace

std::vector<stop> cursor_stops(const window& w, bool vertical) {
    std::vector<stop> out;
    for (const placed& p : placed_stops(w, vertical, false)) out.push_back(p.s);
    return out;
}

stop stop_from(const window& w, const stop& from, int heading, bool vertical) {
    const std::vector<stop> on = cursor_stops(w, vertical);
    if (on.empty()) return stop{};
    if (std::find(on.begin(), on.end(), from) != on.end()) return from;
    // Walk the whole order from the stop's own place, and take the first stop met that
    // takes the cursor.
    const std::vector<placed> all = placed_stops(w, vertical, true);
    auto here = std::find_if(all.begin(), all.end(), [&](const placed& p) { return p.s == from; });
    if (here == all.end()) return on.front();
    const std::size_t n = all.size(), start = static_cast<std::size_t>(here - all.begin());
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t i = heading < 0 ? (start + n - k) % n : (start + k) % n;
        if (std::find(on.begin(), on.end(), all[i].s) == on.end()) continue;
        stop s = all[i].s;
        // An array is entered at its current element, as moving from field to field does.
        if (s.field >= 0 && s.field != from.field) {
            const field& f = w.fields[std::size_t(s.field)];
            if (f.array) s.element = std::clamp(f.current, 1, f.count);
        }
        return s;
    }
    return on.front();
}

} // namespace tq::screen
