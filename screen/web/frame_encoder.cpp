// Changed cells of the pixel view as rectangles of cells, those sent before by number.
#include "screen/web/frame_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tq::screen::web {
namespace {

// Rectangles start and step on this grid, so a single changed pixel resends its whole cell.
constexpr int cell_width = 8;

struct rectangle {
    int x, y, w, h;
};

void put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Both offsets are computed from a's width, so the two bitmaps must have the same width; encode
// sees to that by sending a frame of another size whole.
bool cell_differs(const bitmap& a, const bitmap& b, int x0, int y0, int height) {
    for (int y = y0; y < y0 + height; ++y) {
        std::size_t start = std::size_t(y) * a.width + x0;
        if (std::memcmp(&a.pixels[start], &b.pixels[start], cell_width) != 0) return true;
    }
    return false;
}

// Runs of changed cells along each row of cells, one rectangle per run.
std::vector<rectangle> changed_runs(const bitmap& before, const bitmap& now, int cell_height) {
    std::vector<rectangle> runs;
    for (int y = 0; y < now.height; y += cell_height) {
        // The last row of cells may be cut short: with 350 lines and cells of 16 it starts at 336
        // and is 14 high.
        int height = std::min(cell_height, now.height - y);
        // Most rows of cells are as they were: their pixels lie together, one comparison.
        const std::size_t band = std::size_t(y) * now.width;
        if (std::memcmp(&before.pixels[band], &now.pixels[band], std::size_t(height) * now.width) == 0) continue;
        int start = -1;
        // The loop takes one step past the last cell, where changed is false, so that a run
        // touching the right edge is closed too: at width 640 a run begun at 632 is pushed at x =
        // 640 with width 8.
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
    // compressBound gives the worst case; compress2 then overwrites size with the length really
    // used, to which the string is cut.
    uLongf size = compressBound(raw.size());
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  raw.size(), 6) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

} // namespace

std::string frame_encoder::encode(bitmap frame, int cell_height, caret_place caret) {
    bool whole = !sent_ || frame.width != last_.width || frame.height != last_.height;
    std::vector<rectangle> rects = whole ? std::vector<rectangle>{{0, 0, frame.width, frame.height}}
                                         : changed_runs(last_, frame, cell_height);
    // A caret that moved over unchanged pixels still gets a message: the 12-byte header with a
    // rectangle count of 0.
    if (!whole && rects.empty() && caret == last_caret_) return {};
    // A screen of another size starts the page's cells again, and so does a full table.
    bool forget = whole || cells_.size() >= cell_limit;
    if (forget) cells_.clear();
    std::string raw = "TQ";
    put16(raw, frame.width);
    put16(raw, frame.height);
    raw += static_cast<char>(caret.row);
    raw += static_cast<char>(caret.column);
    raw += static_cast<char>(cell_height);
    raw += static_cast<char>(forget ? 1 : 0);
    put16(raw, static_cast<int>(rects.size()));
    std::string cell;
    for (const auto& r : rects) {
        put16(raw, r.x);
        put16(raw, r.y);
        put16(raw, r.w);
        put16(raw, r.h);
        for (int y = r.y; y < r.y + r.h; y += cell_height)
            for (int x = r.x; x < r.x + r.w; x += cell_width) {
                const int w = std::min(cell_width, r.x + r.w - x), h = std::min(cell_height, r.y + r.h - y);
                // The size leads the key because pixels alone are ambiguous: 8 by 4 and 4 by 8
                // cells both have 32 bytes. It is not sent, as the page can work it out from the
                // rectangle.
                cell.assign({static_cast<char>(w), static_cast<char>(h)});
                for (int row = y; row < y + h; ++row)
                    cell.append(reinterpret_cast<const char*>(frame.pixels.data()) + std::size_t(row) * frame.width + x,
                                std::size_t(w));
                auto known = cells_.find(cell);
                if (known != cells_.end()) {
                    put16(raw, known->second);
                    continue;
                }
                put16(raw, new_cell);
                raw.append(cell, 2);
                // The number is the table's size before the insertion, so the first cell gets 0
                // and the last 4095, clear of new_cell. A table that fills within a message stays
                // as it is until the next one; further new cells go out in full, without a number.
                if (cells_.size() < cell_limit) cells_.emplace(cell, static_cast<std::uint16_t>(cells_.size()));
            }
    }
    // Moved only now, since the loop above reads the frame's pixels.
    last_ = std::move(frame);
    last_caret_ = caret;
    sent_ = true;
    return deflate_each_ ? deflate_message(raw) : raw;
}

} // namespace tq::screen::web
