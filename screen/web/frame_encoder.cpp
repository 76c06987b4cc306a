// Changed cells of the pixel view as deflated rectangles.
#include "screen/web/frame_encoder.h"

#include <zlib.h>

#include <vector>

namespace tq::screen::web {
namespace {

// Compares each frame with the one kept from the previous call and packs the differences into one
// compressed message. Changed cells next to each other in a row of cells are joined into one
// rectangle, whose pixels follow its position and size. encode() keeps the frame and caret for the
// next comparison, so its messages build on each other and have to be applied in the order they
// were made.
constexpr int cell_width = 8;

struct rectangle {
    int x, y, w, h;
};

// Low byte first: 640 is 0x0280 and goes out as 0x80, 0x02.
void put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Both bitmaps must have the same size, since one start index serves for both.
bool cell_differs(const bitmap& a, const bitmap& b, int x0, int y0, int height) {
    for (int y = y0; y < y0 + height; ++y) {
        std::size_t start = std::size_t(y) * a.width + x0;
        for (int x = 0; x < cell_width; ++x)
            if (a.pixels[start + x] != b.pixels[start + x]) return true;
    }
    return false;
}

// Runs of changed cells along each row of cells, one rectangle per run.
std::vector<rectangle> changed_runs(const bitmap& before, const bitmap& now, int cell_height) {
    std::vector<rectangle> runs;
    for (int y = 0; y < now.height; y += cell_height) {
        // The last row of cells may be cut short by the bottom of the picture.
        int height = std::min(cell_height, now.height - y);
        int start = -1;
        // The step at x == width counts as unchanged and so closes a run that reaches the right
        // edge. If the cells at 8 and 16 changed, the run opens at 8 and closes at 24, 16 pixels
        // wide.
        for (int x = 0; x <= now.width; x += cell_width) {
            bool changed = x < now.width && cell_differs(before, now, x, y, height);
            if (changed && start < 0) start = x;
            if (!changed && start >= 0) {
                runs.push_back({start, y, x - start, height});
                start = -1;
            }
        }
    }
    return runs;
}

std::string deflate_message(const std::string& raw) {
    uLongf size = compressBound(raw.size());
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  raw.size(), 6) != Z_OK)
        return {};
    // compressBound gave the worst case; compress2 has since set size to the bytes really written.
    out.resize(size);
    return out;
}

} // namespace

std::string frame_encoder::encode(bitmap frame, int cell_height, caret_place caret) {
    // Runs can be compared only between frames of equal size, so a new size sends everything as
    // one rectangle.
    bool whole = !sent_ || frame.width != last_.width || frame.height != last_.height;
    std::vector<rectangle> rects = whole ? std::vector<rectangle>{{0, 0, frame.width, frame.height}}
                                         : changed_runs(last_, frame, cell_height);
    // A caret that moved alone still makes a message, with no rectangles in it.
    if (!whole && rects.empty() && caret == last_caret_) return {};
    std::string raw = "TQ";
    put16(raw, frame.width);
    put16(raw, frame.height);
    raw += static_cast<char>(caret.row);
    raw += static_cast<char>(caret.column);
    raw += static_cast<char>(cell_height);
    put16(raw, static_cast<int>(rects.size()));
    for (const auto& r : rects) {
        put16(raw, r.x);
        put16(raw, r.y);
        put16(raw, r.w);
        put16(raw, r.h);
        for (int y = r.y; y < r.y + r.h; ++y)
            raw.append(reinterpret_cast<const char*>(frame.pixels.data()) + std::size_t(y) * frame.width + r.x,
                       std::size_t(r.w));
    }
    last_ = std::move(frame);
    last_caret_ = caret;
    sent_ = true;
    return deflate_message(raw);
}

} // namespace tq::screen::web
