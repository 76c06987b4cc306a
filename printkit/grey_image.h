// A picture in grey levels, as the printer kit hands it to a printer language.
#pragma once

#include <cstdint>
#include <vector>

namespace tq::printkit {

/// Grey levels row by row, 0 black to 255 white.
struct grey_image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> grey;

    grey_image() = default;
    grey_image(int w, int h, std::uint8_t fill = 255)
        : width(w), height(h), grey(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
    std::uint8_t at(int x, int y) const { return grey[index(x, y)]; }
    std::uint8_t& at(int x, int y) { return grey[index(x, y)]; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

/// The image enlarged or reduced to `width` x `height` by taking the nearest pixel, so each
/// screen pixel becomes a block of whole dots.
grey_image resample(const grey_image& image, int width, int height);

/// The image without the rows and columns of white (255) at its edges: what prints on white
/// paper. An image that is white all over keeps nothing (0 x 0).
grey_image without_white_margins(const grey_image& image);

/// One bit per dot, row by row, true where ink goes.
struct dot_image {
    int width = 0, height = 0;
    std::vector<bool> ink;
    bool at(int x, int y) const {
        return ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

/// How grey becomes ink on a printer that prints dots: the kit's mode value 0, 1 or 2.
enum class dithering { threshold = 0, ordered = 1, diffusion = 2 };

/// The grey image as dots: a threshold at half grey, an 8 x 8 ordered (Bayer) pattern, or
/// error diffusion (Floyd-Steinberg).
dot_image dither(const grey_image& image, dithering method);

} // namespace tq::printkit
