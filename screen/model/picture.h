// A picture (".IMG", ".PIC", ".PIB", ".CIC", ".CIB"): cell art or a PNG image.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/model/bitmap.h"
#include "screen/model/cell.h"

namespace tq::screen {

struct picture {
    /// Cell art: height x width cells; `clear` marks cells that leave the screen as it was.
    int height = 0, width = 0;
    std::vector<cell> cells;
    std::vector<bool> clear;
    /// A PNG picture: its pixels (cells above are then empty).
    std::shared_ptr<const bitmap> image;

    /// Cells covered at a cell height (14 on EGA, 8 on CGA).
    int rows_at(int cell_height) const;
    int columns_at() const;
};

/// True when the data begins with the PNG signature.
bool is_png(std::string_view data);
/// Reads a picture: PNG data, or cell art source text (code page 437). On a fault, nullopt
/// and `error` says why.
std::optional<picture> parse_picture(std::string_view data, std::string& error);
/// Decodes PNG data into palette colours (each pixel the nearest of the 16).
std::optional<bitmap> decode_png(std::string_view data, std::string& error);

} // namespace tq::screen
