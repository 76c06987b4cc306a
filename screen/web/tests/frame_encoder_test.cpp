// The frames sent to the page: whole at first, then only the changed cells.
#include "screen/web/frame_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using namespace tq::screen;
using namespace tq::screen::web;

std::string inflated(const std::string& deflated) {
    std::string out(1 << 20, '\0');
    uLongf size = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(deflated.data()),
                   deflated.size()) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

int u16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

struct rect {
    int x, y, w, h;
    bool operator==(const rect&) const = default;
};

// Applies a message to a picture of the page's canvas, as the page does; the rectangles.
std::vector<rect> apply(const std::string& message, bitmap& canvas, caret_place& caret) {
    std::string b = inflated(message);
    EXPECT_EQ(b.substr(0, 2), "TQ");
    canvas.width = u16(b, 2);
    canvas.height = u16(b, 4);
    canvas.pixels.resize(std::size_t(canvas.width) * canvas.height);
    caret = {static_cast<unsigned char>(b[6]), static_cast<unsigned char>(b[7])};
    std::vector<rect> rects;
    std::size_t at = 11;
    for (int n = u16(b, 9); n > 0; --n) {
        rect r{u16(b, at), u16(b, at + 2), u16(b, at + 4), u16(b, at + 6)};
        at += 8;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) canvas.pixels[std::size_t(y) * canvas.width + x] = std::uint8_t(b[at++]);
        rects.push_back(r);
    }
    EXPECT_EQ(at, b.size());
    return rects;
}

bitmap blank(int width, int height, std::uint8_t colour = 1) {
    return bitmap{width, height, std::vector<std::uint8_t>(std::size_t(width) * height, colour)};
}

TEST(frame_encoder, sends_the_first_frame_whole_then_changed_cells_only) {
    frame_encoder encoder;
    bitmap screen = blank(640, 350), canvas;
    caret_place caret;
    EXPECT_EQ(apply(encoder.encode(screen, 14, {}), canvas, caret), (std::vector<rect>{{0, 0, 640, 350}}));
    EXPECT_EQ(encoder.encode(screen, 14, {}), "") << "nothing changed";

    // Pixels in three cells: two side by side on row 1 (one run), one on row 25; one pixel
    // at the last column of a cell and one at the first of the next.
    auto set = [&](int x, int y, std::uint8_t c) { screen.pixels[std::size_t(y) * 640 + x] = c; };
    set(15, 0, 4);
    set(16, 13, 14);
    set(639, 349, 15);
    auto rects = apply(encoder.encode(screen, 14, {}), canvas, caret);
    EXPECT_EQ(rects, (std::vector<rect>{{8, 0, 16, 14}, {632, 336, 8, 14}}));
    EXPECT_EQ(canvas.pixels, screen.pixels);

    // Changing a cell back is a change too.
    set(639, 349, 1);
    EXPECT_EQ(apply(encoder.encode(screen, 14, {}), canvas, caret), (std::vector<rect>{{632, 336, 8, 14}}));
    EXPECT_EQ(canvas.pixels, screen.pixels);
}

TEST(frame_encoder, cursor_moves_and_mode_changes) {
    frame_encoder encoder;
    bitmap screen = blank(640, 350), canvas;
    caret_place caret;
    apply(encoder.encode(screen, 14, {}), canvas, caret);
    // The cursor alone moving is sent, without pixels.
    EXPECT_TRUE(apply(encoder.encode(screen, 14, {3, 40}), canvas, caret).empty());
    EXPECT_EQ(caret, (caret_place{3, 40}));
    EXPECT_EQ(encoder.encode(screen, 14, {3, 40}), "");
    EXPECT_TRUE(apply(encoder.encode(screen, 14, {}), canvas, caret).empty());
    EXPECT_EQ(caret, caret_place{});
    // The CGA display is another size: sent whole, in cells of 8 rows.
    bitmap cga = blank(640, 200, 15);
    EXPECT_EQ(apply(encoder.encode(cga, 8, {}), canvas, caret), (std::vector<rect>{{0, 0, 640, 200}}));
    EXPECT_EQ(canvas.pixels, cga.pixels);
    cga.pixels[std::size_t(199) * 640 + 0] = 0;
    EXPECT_EQ(apply(encoder.encode(cga, 8, {}), canvas, caret), (std::vector<rect>{{0, 192, 8, 8}}));
}

} // namespace
