// Resampling grey images and turning them into printer dots.
#include "printkit/grey_image.h"

#include <algorithm>

namespace tq::printkit {

// Takes a screen picture to printer dots in steps that each return a new image and leave their
// input alone. The kit first trims the white edges; a dot driver then resamples to its own dot
// size and dithers last, so that the dot pattern is made at printer resolution and never scaled.
// Empty images pass through as 0 x 0, which callers can test by the width.
grey_image resample(const grey_image& image, int width, int height) {
    if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return {};
    grey_image out(width, height);
    for (int y = 0; y < height; ++y) {
        // Multiplying before dividing keeps the fraction until the end: 2 rows enlarged to 5 read
        // source rows 0, 0, 0, 1, 1. As y stays below height, the result stays below image.height.
        const int sy = static_cast<int>(static_cast<long>(y) * image.height / height);
        for (int x = 0; x < width; ++x)
            out.at(x, y) = image.at(static_cast<int>(static_cast<long>(x) * image.width / width), sy);
    }
    return out;
}

grey_image without_white_margins(const grey_image& image) {
    // The bounds start inside out, so the first pixel that is not white sets all four, and right
    // stays -1 only if there is none.
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) != 255) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // Without this return an all-white image would ask for a negative width below.
    if (right < 0) return {};
    // Both bounds are inclusive: columns 2 to 4 make a width of 3.
    grey_image out(right - left + 1, bottom - top + 1);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = image.at(left + x, top + y);
    return out;
}

namespace {

// The 8 x 8 Bayer matrix: thresholds spread so that every grey level is an even pattern.
constexpr int bayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

} // namespace

// The first two methods decide each dot on its own; diffusion depends on going left to right and
// top to bottom, since each dot uses errors left by earlier ones.
dot_image dither(const grey_image& image, dithering method) {
    dot_image out{image.width, image.height,
                  std::vector<bool>(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))};
    const std::size_t w = static_cast<std::size_t>(image.width);
    switch (method) {
    case dithering::threshold:
        // Grey 127 inks, 128 stays white.
        for (std::size_t i = 0; i < image.grey.size(); ++i) out.ink[i] = image.grey[i] < 128;
        break;
    case dithering::ordered:
        // The pattern repeats every 8 dots both ways. Grey 128 gives 8192, which is below
        // (threshold + 1) * 255 from threshold 32 up, so 32 of the 64 places ink.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                // A dot is white when its grey passes the pattern's threshold for its place:
                // grey 255 never inks, grey 0 always does.
                out.ink[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] =
                    image.at(x, y) * 64 < (bayer[y & 7][x & 7] + 1) * 255;
        break;
    case dithering::diffusion: {
        // Errors carried to the right and to the next row, in 1/16ths.
        std::vector<int> row(w + 2, 0), next(w + 2, 0);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Shifted by one so that the first column can write to i - 1 and the last to i + 1
                // within the w + 2 cells; what lands in the outer cells is never read.
                const std::size_t i = static_cast<std::size_t>(x) + 1;
                const int value = image.at(x, y) + row[i] / 16;
                const bool ink = value < 128;
                out.ink[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] = ink;
                // Grey 100 inks and leaves an error of 100: the right neighbour collects 700
                // sixteenths and is read 43 lighter. Grey 200 stays white and leaves -55,
                // darkening its neighbours.
                const int error = value - (ink ? 0 : 255);
                row[i + 1] += error * 7;
                next[i - 1] += error * 3;
                next[i] += error * 5;
                next[i + 1] += error;
            }
            // The collected errors become the current row; the old row must be cleared, or its
            // errors would count again.
            row.swap(next);
            std::fill(next.begin(), next.end(), 0);
        }
        break;
    }
    }
    return out;
}

} // namespace tq::printkit
