// The 80 x 25 cells of the screen, and copies of areas of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "screen/model/cell.h"

namespace tq::screen {

class grid {
public:
    grid();
    /// The cell at a 1-based row and column; positions off the screen give a scratch cell
    /// whose changes are dropped.
    cell& at(int row, int column);
    const cell& at(int row, int column) const;
    /// The `columns` cells of a 1-based row (1 to `rows`), left to right.
    const cell* row_cells(int row) const { return &cells_[offset(row, 1)]; }
    static bool on_screen(int row, int column) {
        return row >= 1 && row <= rows && column >= 1 && column <= columns;
    }
    /// Writes code page 437 text from (row, column) in one attribute, clipped at the edge.
    void put_text(int row, int column, std::string_view text, unsigned char attribute);
    /// Fills an area with one cell.
    void fill(area a, cell c);
    /// The cells of an area (clipped to the screen), row by row.
    std::vector<cell> copy(area a) const;
    /// Puts back cells taken by copy() of the same area.
    void paste(area a, const std::vector<cell>& cells);
    /// The screen as text: 25 lines of 80 characters in UTF-8, trailing spaces removed.
    std::string to_string() const;

private:
    /// Where a cell on the screen is in cells_.
    static std::ptrdiff_t offset(int row, int column) {
        return std::ptrdiff_t(row - 1) * columns + (column - 1);
    }

    std::vector<cell> cells_;
    mutable cell scratch_;
};

} // namespace tq::screen
