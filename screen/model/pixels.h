// The pixel view of the screen: each cell drawn with a console font (or as its bitmap
// tile) in the palette of the display mode. Used for screenshots, for reading pixels back
// ("PIXELS" on the device channel) and by front ends that draw pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "screen/model/bitmap.h"
#include "screen/model/screen_model.h"

namespace tq::screen {

/// A console font: glyphs of 8 pixels wide, `height` rows, indexed by code page 437 byte.
struct console_font {
    int height = 0;
    std::vector<std::uint8_t> rows; // 256 * height bytes, bit 7 leftmost
    bool pixel(unsigned char character, int x, int y) const {
        return (rows[std::size_t(character) * height + y] >> (7 - x)) & 1;
    }
};

/// Loads a PSF (version 1 or 2, gzip-compressed or not) console font and maps its glyphs
/// to code page 437 through its Unicode table. False when it cannot be read.
bool load_console_font(const std::filesystem::path& file, console_font& font);
/// The font for a cell height (14 or 8) from the console-setup fonts, loaded once; a
/// built-in blank font when none can be read.
const console_font& font_for(int cell_height);

/// A picture pixel's colour on the two-colour CGA display: 15 (white) or 0 (black).
std::uint8_t two_colour_pixel(std::uint8_t colour);
/// An attribute on the two-colour CGA display: the brighter of its colours white, the
/// other black (black on black when both are the same).
unsigned char two_colour_attribute(unsigned char attribute);
/// The colour indices of one cell's pixels (8 x cell height), row by row.
std::vector<std::uint8_t> render_cell(const screen_model& screen, int row, int column);
/// The whole screen in pixels (640 x 350 or 640 x 200), colour indices; on the CGA display
/// 0 is black and 15 white.
bitmap render_screen(const screen_model& screen);
/// Writes a bitmap as a PNG file in the palette colours. False on a write error.
bool write_png(const bitmap& image, const std::filesystem::path& file);

} // namespace tq::screen
