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

// The page's side of the messages: its canvas, its cursor and the cells it keeps.
struct page {
    bitmap canvas;
    caret_place caret;
    std::vector<std::string> cells;
    std::size_t new_cells = 0; // cells sent in pixels rather than by number, all told
};

// Applies a message (inflated first when `deflated`) to the page as the page does; the rectangles.
std::vector<rect> apply(const std::string& message, page& p, bool deflated) {
    std::string b = deflated ? inflated(message) : message;
    EXPECT_EQ(b.substr(0, 2), "TQ");
    p.canvas.width = u16(b, 2);
    p.canvas.height = u16(b, 4);
    p.canvas.pixels.resize(std::size_t(p.canvas.width) * p.canvas.height);
    p.caret = {static_cast<unsigned char>(b[6]), static_cast<unsigned char>(b[7])};
    const int cell_height = static_cast<unsigned char>(b[8]);
    if (b[9]) p.cells.clear();
    std::vector<rect> rects;
    std::size_t at = 12;
    for (int n = u16(b, 10); n > 0; --n) {
        rect r{u16(b, at), u16(b, at + 2), u16(b, at + 4), u16(b, at + 6)};
        at += 8;
        for (int top = r.y; top < r.y + r.h; top += cell_height)
            for (int left = r.x; left < r.x + r.w; left += 8) {
                const int w = std::min(8, r.x + r.w - left), h = std::min(cell_height, r.y + r.h - top);
                const int number = u16(b, at);
                at += 2;
                std::string cell;
                if (number == frame_encoder::new_cell) {
                    cell = b.substr(at, std::size_t(w) * h);
                    at += cell.size();
                    ++p.new_cells;
                    if (p.cells.size() < frame_encoder::cell_limit) p.cells.push_back(cell);
                } else if (std::size_t(number) < p.cells.size()) {
                    cell = p.cells[std::size_t(number)];
                } else {
                    ADD_FAILURE() << "cell " << number << " was never sent";
                    return rects;
                }
                EXPECT_EQ(cell.size(), std::size_t(w) * h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        p.canvas.pixels[std::size_t(top + y) * p.canvas.width + left + x] =
                            std::uint8_t(cell[std::size_t(y) * w + x]);
            }
        rects.push_back(r);
    }
    EXPECT_EQ(at, b.size());
    return rects;
}

bitmap blank(int width, int height, std::uint8_t colour = 1) {
    return bitmap{width, height, std::vector<std::uint8_t>(std::size_t(width) * height, colour)};
}

// Each test runs with the messages deflated by the encoder and with them left to the socket.
class frame_encoder_test : public testing::TestWithParam<bool> {
protected:
    bool deflated = GetParam();
    frame_encoder encoder{deflated};
    page shown;
    std::vector<rect> send(const bitmap& screen, int cell_height, caret_place caret = {}) {
        return apply(encoder.encode(screen, cell_height, caret), shown, deflated);
    }
};

TEST_P(frame_encoder_test, sends_the_first_frame_whole_then_changed_cells_only) {
    bitmap screen = blank(640, 350);
    EXPECT_EQ(send(screen, 14), (std::vector<rect>{{0, 0, 640, 350}}));
    EXPECT_EQ(shown.canvas.pixels, screen.pixels);
    EXPECT_EQ(encoder.encode(screen, 14, {}), "") << "nothing changed";

    // Pixels in three cells: two side by side on row 1 (one run), one on row 25; one pixel
    // at the last column of a cell and one at the first of the next.
    auto set = [&](int x, int y, std::uint8_t c) { screen.pixels[std::size_t(y) * 640 + x] = c; };
    set(15, 0, 4);
    set(16, 13, 14);
    set(639, 349, 15);
    EXPECT_EQ(send(screen, 14), (std::vector<rect>{{8, 0, 16, 14}, {632, 336, 8, 14}}));
    EXPECT_EQ(shown.canvas.pixels, screen.pixels);

    // Changing a cell back is a change too.
    set(639, 349, 1);
    EXPECT_EQ(send(screen, 14), (std::vector<rect>{{632, 336, 8, 14}}));
    EXPECT_EQ(shown.canvas.pixels, screen.pixels);
}

TEST_P(frame_encoder_test, a_cell_sent_before_goes_by_its_number) {
    bitmap screen = blank(640, 350);
    send(screen, 14);
    EXPECT_EQ(shown.new_cells, 1u) << "a blank screen is one cell 2,000 times";
    // A glyph-like cell drawn in three places, then one of them blank again.
    auto mark = [&](int column, int row, std::uint8_t c) {
        for (int y = 0; y < 14; y += 2) screen.pixels[std::size_t(row * 14 + y) * 640 + column * 8 + y % 8] = c;
    };
    mark(3, 2, 9);
    mark(40, 2, 9);
    mark(79, 24, 9);
    const std::string message = encoder.encode(screen, 14, {});
    apply(message, shown, deflated);
    EXPECT_EQ(shown.new_cells, 2u);
    EXPECT_EQ(shown.canvas.pixels, screen.pixels);
    mark(40, 2, 1);
    send(screen, 14);
    EXPECT_EQ(shown.new_cells, 2u) << "the blank cell is known";
    EXPECT_EQ(shown.canvas.pixels, screen.pixels);
}

TEST_P(frame_encoder_test, past_the_cell_limit_both_sides_begin_again) {
    // Screens of 2,000 cells each unlike any before: the third passes the limit.
    std::uint32_t pattern = 0;
    auto all_new = [&] {
        bitmap screen = blank(640, 350);
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column, ++pattern)
                for (int bit = 0; bit < 16; ++bit)
                    screen.pixels[std::size_t(row * 14 + bit % 14) * 640 + column * 8 + bit / 2] =
                        std::uint8_t((pattern >> bit) & 1 ? 15 : 2);
        return screen;
    };
    const bitmap first = all_new();
    send(first, 14);
    send(all_new(), 14);
    send(all_new(), 14);
    EXPECT_EQ(shown.cells.size(), frame_encoder::cell_limit);
    bitmap after = all_new();
    send(after, 14);
    EXPECT_EQ(shown.canvas.pixels, after.pixels);
    EXPECT_LT(shown.cells.size(), std::size_t(2001)) << "forgotten before the fourth screen";
    // The first screen's cells are no longer kept: they come in pixels again.
    const std::size_t before = shown.new_cells;
    send(first, 14);
    EXPECT_EQ(shown.canvas.pixels, first.pixels);
    EXPECT_EQ(shown.new_cells - before, 2000u);
}

TEST_P(frame_encoder_test, cursor_moves_and_mode_changes) {
    bitmap screen = blank(640, 350);
    send(screen, 14);
    // The cursor alone moving is sent, without pixels.
    EXPECT_TRUE(send(screen, 14, {3, 40}).empty());
    EXPECT_EQ(shown.caret, (caret_place{3, 40}));
    EXPECT_EQ(encoder.encode(screen, 14, {3, 40}), "");
    EXPECT_TRUE(send(screen, 14).empty());
    EXPECT_EQ(shown.caret, caret_place{});
    // The CGA display is another size: sent whole, in cells of 8 rows.
    bitmap cga = blank(640, 200, 15);
    EXPECT_EQ(send(cga, 8), (std::vector<rect>{{0, 0, 640, 200}}));
    EXPECT_EQ(shown.canvas.pixels, cga.pixels);
    cga.pixels[std::size_t(199) * 640 + 0] = 0;
    EXPECT_EQ(send(cga, 8), (std::vector<rect>{{0, 192, 8, 8}}));
    EXPECT_EQ(shown.canvas.pixels, cga.pixels);
}

TEST(frame_encoder, a_message_the_socket_deflates_is_the_one_deflated_here_inflated) {
    bitmap screen = blank(640, 350);
    screen.pixels[12345] = 7;
    frame_encoder plain(false), deflating(true);
    EXPECT_EQ(plain.encode(screen, 14, {2, 3}), inflated(deflating.encode(screen, 14, {2, 3})));
}

INSTANTIATE_TEST_SUITE_P(deflated_here_or_by_the_socket, frame_encoder_test, testing::Bool());

} // namespace
