// Answers of the device channel: mouse, video mode, character cells, pixels, tones, key waits.
#include "screen/host/device_server.h"

#include <map>
#include <vector>

#include "platform/protocol.h"
#include "screen/commands/arguments.h"
#include "screen/model/pixels.h"

namespace tq::screen {

namespace wire = protocol::device;

namespace {

// An empty result means refusal: a word that is no number, or a wrong count. Callers therefore
// must ask for at least one number. Repeated spaces don't matter: " 3  7" with count 2 gives 3 and
// 7, while " 3 x" gives nothing.
std::vector<int> numbers(std::string_view text, std::size_t count) {
    std::vector<int> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        // Spaces at the end leave an empty word, which is skipped.
        if (j > i) {
            auto n = number_of(text.substr(i, j - i));
            if (!n) return {};
            out.push_back(*n);
        }
        i = j;
    }
    if (out.size() != count) return {};
    return out;
}

// The prefix must be a whole word: for "KEYWAIT", the request "KEYWAIT 1" matches with rest " 1",
// but "KEYWAITX" does not. The rest keeps its leading space, and is to be used only when the
// answer is true.
bool starts_with(std::string_view text, std::string_view prefix, std::string_view& rest) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    rest = text.substr(prefix.size());
    if (!rest.empty() && rest.front() != ' ') return false;
    return true;
}

} // namespace

// Cells count from 1 and are 8 pixels wide. Row 2, column 1 with a cell height of 16 gives x = 4
// and y = 16 + 8 = 24.
void pointer::move_to_cell(int row, int column, int cell_height) {
    x = (column - 1) * 8 + 4;
    y = (row - 1) * cell_height + cell_height / 2;
}

// Both are kept by reference and must outlive the server.
device_server::device_server(screen_model& screen, front_end& front) : screen_(screen), front_(front) {}

// The latch is a single flag, so several clicks before the next read are reported as one.
void device_server::click(int row, int column, int cell_height) {
    mouse.move_to_cell(row, column, cell_height);
    if (key_wait && mouse_reset_) mouse.latched_click = true;
}

// Requests without arguments are compared whole, the others by their first word. An unknown or
// malformed request gets an empty answer and changes nothing.
std::string device_server::answer(std::string_view request) {
    if (!request.empty() && request.back() == '\r') request.remove_suffix(1);
    std::string_view rest;
    if (request == wire::mouse_reset) {
        mouse_reset_ = true;
        // A click from before the reset must not be reported after it. The pointer's place and
        // visibility stay.
        mouse.latched_click = false;
        mouse.buttons = 0;
        return "1";
    }
    if (starts_with(request, wire::mouse_show, rest)) {
        auto v = numbers(rest, 1);
        if (v.empty()) return "";
        mouse.shown = v[0] != 0;
        return std::string(wire::ok);
    }
    if (request == wire::mouse_read) {
        // The latched click is reported as bit 0, even if no button is held now: buttons 2 with a
        // latched click reads as 3.
        int buttons = mouse.buttons | (mouse.latched_click ? 1 : 0);
        if (mouse.latched_click) {
            // The program has seen the click and stops waiting: no further event until it
            // says it waits again.
            mouse.latched_click = false;
            key_wait = false;
        }
        return std::to_string(mouse.x) + " " + std::to_string(mouse.y) + " " + std::to_string(buttons);
    }
    if (request == wire::video) return std::to_string(screen_.video_mode());
    if (starts_with(request, wire::cell, rest)) return write_cell(rest);
    if (starts_with(request, wire::pixels, rest)) return read_pixels(rest);
    if (starts_with(request, wire::tone, rest)) {
        auto v = numbers(rest, 1);
        if (v.empty() || v[0] < 0) return "";
        front_.tone(v[0]);
        return std::string(wire::ok);
    }
    if (request == wire::key) return busy_key();
    if (request == wire::key_pending) return front_.key_pending(screen_) ? "1" : "0";
    if (starts_with(request, wire::notice, rest)) {
        // Drops the space after the verb. The test for empty is needed because substr(1) on an
        // empty view throws.
        front_.notice(std::string(rest.empty() ? rest : rest.substr(1)));
        screen_.changed = true; // the front end draws the notice over the unchanged screen
        return std::string(wire::ok);
    }
    if (starts_with(request, wire::key_wait, rest)) {
        auto v = numbers(rest, 1);
        if (v.empty()) return "";
        key_wait = v[0] != 0;
        return std::string(wire::ok);
    }
    return "";
}

// Codes go out as decimal numbers: a single byte 97 as "97", the two bytes 0 and 72 as "0 72". A
// key without a code is answered like no key at all, with "-1".
std::string device_server::busy_key() {
    auto key = front_.key_while_busy(screen_);
    const std::string code = key ? dos_code(*key) : std::string();
    if (code.empty()) return "-1";
    const auto byte = [&](std::size_t i) { return std::to_string(static_cast<unsigned char>(code[i])); };
    return code.size() > 1 && code[0] == 0 ? "0 " + byte(1) : byte(0);
}

// Takes row, column, character and attribute, and checks them all before the cell is touched.
std::string device_server::write_cell(std::string_view arguments) {
    auto v = numbers(arguments, 4);
    if (v.empty() || !grid::on_screen(v[0], v[1]) || v[2] < 0 || v[2] > 255 || v[3] < 0 || v[3] > 255)
        return "";
    cell& target = screen_.cells().at(v[0], v[1]);
    const auto character = static_cast<unsigned char>(v[2]);
    // Bit 7 of the attribute selects the exclusive-or and only the low four bits give the colour:
    // 0x8F marks with colour 15.
    if (v[3] & 0x80)
        // Exclusive-or drawing: the character's pixels flip the colours under them, so a
        // second such write takes the mark away again.
        toggle_mark(target, character, static_cast<std::uint8_t>(v[3] & 0x0F));
    else
        target = cell{character, static_cast<unsigned char>(v[3])};
    screen_.changed = true;
    return std::string(wire::ok);
}

// Takes x, y, width and height, and answers one hexadecimal digit per pixel, row after row.
std::string device_server::read_pixels(std::string_view arguments) {
    auto v = numbers(arguments, 4);
    if (v.empty() || v[2] < 0 || v[3] < 0) return "";
    const geometry& g = screen_.shape();
    long count = long(v[2]) * v[3];
    // No answer is longer than one whole screen. The corner itself may lie outside; pixels off the
    // screen read as 0.
    if (count > long(g.width()) * g.height()) return "";
    // Only the cells under the rectangle are drawn.
    int h = g.cell_height;
    // Each cell is drawn when its first pixel is asked for and then reused for the others.
    std::map<std::pair<int, int>, std::vector<std::uint8_t>> tiles;
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(std::size_t(count));
    for (int y = v[1]; y < v[1] + v[3]; ++y)
        for (int x = v[0]; x < v[0] + v[2]; ++x) {
            int colour = 0;
            if (x >= 0 && y >= 0 && x < g.width() && y < g.height()) {
                // With a cell height of 16, pixel x = 9, y = 17 lies in row 2, column 2, at index
                // 1 * 8 + 1 = 9 of that cell's tile.
                auto place = std::make_pair(y / h + 1, x / 8 + 1);
                auto it = tiles.find(place);
                if (it == tiles.end()) it = tiles.emplace(place, render_cell(screen_, place.first, place.second)).first;
                colour = it->second[std::size_t(y % h) * 8 + std::size_t(x % 8)];
            }
            // With two colours a pixel is only on or off, so any colour but 0 reads as 1.
            if (g.two_colours()) colour = colour ? 1 : 0;
            out += digits[colour & 15];
        }
    return out;
}

} // namespace tq::screen
