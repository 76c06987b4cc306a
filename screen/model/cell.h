// One character cell of the screen, the screen's size, and rectangular areas of cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace tq::screen {

inline constexpr int rows = 25;
inline constexpr int columns = 80;

/// A code page 437 character with a PC attribute (background * 16 + foreground). A cell may
/// instead show one 8-pixel-wide tile of a bitmap picture: `image` is then the 1-based
/// number of the bitmap in the screen's image table and the tile is counted from 0.
/// A program's exclusive-or character write (a text cursor) lies over the cell as a mark:
/// the glyph of `mark` whose pixels flip the colour of the pixels under them by
/// `mark_colour`; 0 is no mark. Any other write of the cell takes the mark away.
struct cell {
    unsigned char character = ' ';
    unsigned char attribute = 7;
    std::uint16_t image = 0;
    std::uint8_t image_column = 0, image_row = 0;
    unsigned char mark = 0;
    std::uint8_t mark_colour = 0;
    bool operator==(const cell&) const = default;
};

/// Whether `count` cells from `a` are the cells from `b`, compared as bytes (a cell has no
/// padding, so equal bytes are equal cells).
inline bool same_cells(const cell* a, const cell* b, std::size_t count) {
    static_assert(std::has_unique_object_representations_v<cell>);
    return std::memcmp(a, b, count * sizeof(cell)) == 0;
}

/// True when a cell shows no character of its own (a blank, NUL or 0xFF, or a picture
/// tile): there its mark is what a text view shows.
bool shows_blank(const cell& c);

/// Applies an exclusive-or write of a character in a colour (0-15): a mark of the same
/// character and colour is taken away again (as a second exclusive-or restores the pixels),
/// a write of another character or colour puts its own mark in place of the old one.
void toggle_mark(cell& c, unsigned char character, std::uint8_t colour);

/// The colour (0-15) that a pixel of colour `under` takes where a mark of `mark_colour` lies
/// over it; on the two-colour display a flipped pixel is the other colour.
constexpr std::uint8_t marked_colour(std::uint8_t under, std::uint8_t mark_colour, bool two_colours) {
    return two_colours ? (under ? 0 : 15) : static_cast<std::uint8_t>(under ^ mark_colour);
}

/// The cell of column `column` of a line that shows `text` (code page 437) in one attribute:
/// the text's character, or a blank past its end.
constexpr cell line_cell(std::string_view text, unsigned char attribute, int column) {
    const auto i = static_cast<std::size_t>(column - 1);
    return cell{static_cast<unsigned char>(i < text.size() ? text[i] : ' '), attribute};
}

/// A rectangle of cells, 1-based row and column of its top left corner.
struct area {
    int row = 1, column = 1, height = 0, width = 0;
    int last_row() const { return row + height - 1; }
    int last_column() const { return column + width - 1; }
    bool contains(int r, int c) const {
        return r >= row && r <= last_row() && c >= column && c <= last_column();
    }
    bool operator==(const area&) const = default;
};

/// The part of `a` that lies on the screen (height or width 0 when none does).
area clip_to_screen(area a);

} // namespace tq::screen
