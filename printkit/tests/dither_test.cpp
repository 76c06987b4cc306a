// Grey into dots, and the nearest-pixel resampling the raster drivers use.
#include "printkit/grey_image.h"

#include <gtest/gtest.h>

namespace tq::printkit {
namespace {

// Checks dither and resample on small images whose results can be worked out by hand. Flat greys
// go through dither, and ink_share turns the dots into a fraction to compare with the darkness of
// the grey; it divides by the number of dots, so the image must not be empty. The resampling test
// compares pixels directly instead.
double ink_share(const dot_image& dots) {
    return static_cast<double>(std::count(dots.ink.begin(), dots.ink.end(), true)) / static_cast<double>(dots.ink.size());
}

TEST(dither, every_method_keeps_white_white_black_black_and_grey_at_its_share) {
    const struct {
        dithering method;
        double tolerance; // of the share of ink at middle greys
    } methods[] = {{dithering::ordered, 0.02}, {dithering::diffusion, 0.02}};
    for (const auto& m : methods) {
        for (const int grey : {0, 255, 64, 128, 191}) {
            const dot_image dots = dither(grey_image(64, 64, static_cast<std::uint8_t>(grey)), m.method);
            // Grey 64 should ink 1 - 64 / 255 = 0.749 of the 4096 dots; 0.02 allows about 82 dots
            // either way.
            EXPECT_NEAR(ink_share(dots), 1 - grey / 255.0, m.tolerance) << static_cast<int>(m.method) << " " << grey;
        }
    }
    // A threshold at half grey.
    EXPECT_EQ(ink_share(dither(grey_image(8, 8, 127), dithering::threshold)), 1);
    // 127 is all ink and 128 none, so the cut lies between these two.
    EXPECT_EQ(ink_share(dither(grey_image(8, 8, 128), dithering::threshold)), 0);
}

TEST(dither, the_ordered_pattern_is_even_in_every_8_by_8_block) {
    const dot_image dots = dither(grey_image(32, 16, 128), dithering::ordered);
    for (int by = 0; by < 16; by += 8)
        for (int bx = 0; bx < 32; bx += 8) {
            int ink = 0;
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) ink += dots.at(x, y);
            EXPECT_EQ(ink, 32) << bx << "," << by;
        }
    // No two neighbours across are alike at half grey: a checkerboard-like pattern.
    int same = 0;
    for (int x = 1; x < 32; ++x) same += dots.at(x, 0) == dots.at(x - 1, 0);
    EXPECT_EQ(same, 0);
}

TEST(resample, each_pixel_becomes_a_block_of_whole_dots) {
    grey_image image(3, 2);
    for (int i = 0; i < 6; ++i) image.grey[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 10);
    const grey_image big = resample(image, 6, 6);
    // 6 / 3 gives 2 dots a pixel across and 6 / 2 gives 3 down, so dot (5, 4) comes from pixel (2,
    // 1).
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(big.at(x, y), image.at(x / 2, y / 3)) << x << "," << y;
    const grey_image small = resample(image, 1, 1);
    // The single dot takes the first pixel, 0, and not the average of the six, 25.
    EXPECT_EQ(small.grey, std::vector<std::uint8_t>{0});
    EXPECT_EQ(resample(image, 0, 5).width, 0);
}

} // namespace
} // namespace tq::printkit
