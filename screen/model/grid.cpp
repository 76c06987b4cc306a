// The cell grid of the screen.
#include "screen/model/grid.h"

#include <algorithm>

#include "screen/model/cp437.h"

namespace tq::screen {

// Keeps the 80 x 25 cells in one row-by-row vector and offers single cells, text and whole areas
// on it. Positions count from 1, and what lies off the screen is clipped or dropped. copy and
// paste clip in the same way, so cells saved from an area go back to the same places.
area clip_to_screen(area a) {
    int r1 = std::max(a.row, 1), c1 = std::max(a.column, 1);
    int r2 = std::min(a.last_row(), rows), c2 = std::min(a.last_column(), columns);
    // An area wholly off the screen becomes one of height and width 0.
    if (r2 < r1 || c2 < c1 || a.height <= 0 || a.width <= 0) return {r1, c1, 0, 0};
    return {r1, c1, r2 - r1 + 1, c2 - c1 + 1};
}

grid::grid() : cells_(std::size_t(rows) * columns) {}

cell& grid::at(int row, int column) {
    if (!on_screen(row, column)) {
        // Cleared on each use, so that a write off the screen is not seen by the next read there.
        scratch_ = cell{};
        return scratch_;
    }
    return cells_[offset(row, column)];
}

const cell& grid::at(int row, int column) const {
    if (!on_screen(row, column)) {
        scratch_ = cell{};
        return scratch_;
    }
    return cells_[offset(row, column)];
}

void grid::put_text(int row, int column, std::string_view text, unsigned char attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        int c = column + static_cast<int>(i);
        // Skips instead of stopping, since text may begin left of the screen: from column -1 the
        // third character lands in column 1.
        if (!on_screen(row, c)) continue;
        at(row, c) = cell{static_cast<unsigned char>(text[i]), attribute};
    }
}

// Areas are clipped to the screen first, so their rows are runs of cells_ one after another.
void grid::fill(area a, cell value) {
    a = clip_to_screen(a);
    for (int r = a.row; r <= a.last_row(); ++r)
        std::fill_n(cells_.begin() + offset(r, a.column), a.width, value);
}

std::vector<cell> grid::copy(area a) const {
    a = clip_to_screen(a);
    std::vector<cell> out;
    out.reserve(std::size_t(a.height) * a.width);
    for (int r = a.row; r <= a.last_row(); ++r) {
        const auto first = cells_.begin() + offset(r, a.column);
        out.insert(out.end(), first, first + a.width);
    }
    return out;
}

void grid::paste(area a, const std::vector<cell>& saved) {
    a = clip_to_screen(a);
    // Only the number of cells is compared, so the caller must pass the area that was copied.
    if (saved.size() != std::size_t(a.height) * a.width) return;
    auto from = saved.begin();
    for (int r = a.row; r <= a.last_row(); ++r, from += a.width)
        std::copy_n(from, a.width, cells_.begin() + offset(r, a.column));
}

bool shows_blank(const cell& c) {
    return c.image || c.character == ' ' || c.character == 0 || c.character == 0xFF;
}

void toggle_mark(cell& c, unsigned char character, std::uint8_t colour) {
    // The same mark in the same colour a second time removes it; a different one replaces it.
    if (c.mark == character && c.mark_colour == colour) {
        c.mark = 0;
        c.mark_colour = 0;
    } else {
        c.mark = character;
        c.mark_colour = colour;
    }
}

std::string grid::to_string() const {
    std::string out;
    for (int r = 1; r <= rows; ++r) {
        std::string line;
        for (int c = 1; c <= columns; ++c) {
            const cell& x = at(r, c);
            // A mark is written only where the cell itself shows blank.
            unsigned char ch = !shows_blank(x) ? x.character : x.mark ? x.mark : ' ';
            append_utf8(line, cp437_to_unicode(ch));
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}

} // namespace tq::screen
