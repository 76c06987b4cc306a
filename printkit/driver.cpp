// The list of drivers, choosing one by name, and the page flow they share.
#include "printkit/driver.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tq::printkit {

// Turns a printer definition into a working driver and holds what the drivers share. make_driver()
// picks one of the factories declared here by name, while the table serves listings and lookups,
// so a new driver needs an entry in both. The default chart() reaches paper through the virtual
// text_line(). A page_flow tracks how far down the page is filled: a picture goes through fit()
// before place(), and the driver sends its own eject when place() reports a new page.
std::unique_ptr<driver> make_document_driver(bool pdf, paper_size paper);
std::unique_ptr<driver> make_pcl_driver(paper_size paper, int dpi, dithering method);
std::unique_ptr<driver> make_escp_driver(paper_size paper, dithering method);
std::unique_ptr<driver> make_png_driver();

namespace {

// The order gives the numbers tqprinter shows and accepts, so moving an entry changes what a typed
// digit selects.
constexpr std::array<driver_info, 5> all_drivers{{
    {"pdf", "PDF document (open it, or print it with lp)", ".pdf", 0, true},
    {"postscript", "PostScript printer (through CUPS: |lp)", ".ps", 0, true},
    {"pcl", "PCL 5 laser or ink-jet printer (|lp -o raw)", ".pcl", 300, false},
    {"escp", "ESC/P 24-pin dot-matrix printer (|lp -o raw)", ".prn", 180, false},
    {"png", "PNG picture file of the printed area (for checking)", ".png", 0, false},
}};

} // namespace

std::span<const driver_info> drivers() { return all_drivers; }

// The match is exact, case included. The pointer leads into the constant table and stays valid;
// callers must handle nullptr for an unknown name.
const driver_info* find_driver(std::string_view name) {
    for (const driver_info& d : all_drivers)
        if (d.name == name) return &d;
    return nullptr;
}

// "pdf" has no test of its own: it reaches the last line together with the unknown names.
std::unique_ptr<driver> make_driver(const printer_definition& definition, dithering method) {
    const std::string& name = definition.driver;
    if (name == "postscript") return make_document_driver(false, definition.paper);
    if (name == "pcl") return make_pcl_driver(definition.paper, resolution_of(definition), method);
    if (name == "escp") return make_escp_driver(definition.paper, method);
    if (name == "png") return make_png_driver();
    return make_document_driver(true, definition.paper);
}

int filled_blocks(const chart_bar& bar, double full, int blocks) {
    // The negated test also catches a NaN, which a plain full <= 0 would let through to the
    // division.
    if (!(full > 0)) return 0;
    // 25 of a full 200 over 40 blocks gives 5; a negative value gives 0 and one above full gives
    // 40.
    return static_cast<int>(std::clamp(std::lround(bar.value / full * blocks), 0L, static_cast<long>(blocks)));
}

void driver::chart(const bar_chart& chart) {
    constexpr int bar_blocks = 40;
    std::size_t label_width = 0;
    // Labels are padded on the left to the longest one, so that the bars start in the same column.
    for (const chart_bar& bar : chart.bars) label_width = std::max(label_width, bar.label.size());
    text_line(chart.title, false);
    for (const chart_bar& bar : chart.bars) {
        std::string line = std::string(label_width - bar.label.size(), ' ') + bar.label + "  ";
        const int filled = filled_blocks(bar, chart.full, bar_blocks);
        line.append(static_cast<std::size_t>(filled), '\xDB');
        // Fills up to 40 blocks plus a gap of two, which lines up the notes: 5 filled blocks are
        // followed by 37 spaces.
        line.append(static_cast<std::size_t>(bar_blocks - filled) + 2, ' ');
        text_line(line + bar.note, false);
    }
}

page_flow::page_flow(paper_size paper)
    : width(paper == paper_size::a4 ? 595.28 : 612), height(paper == paper_size::a4 ? 841.89 : 792) {}

void page_flow::fit(double& w, double& h) const {
    const double room = width - 2 * margin;
    if (w <= room) return;
    // The height must change first, as the ratio needs the old width. On A4 the room is 523.28, so
    // 1046.56 x 400 becomes 523.28 x 200. The height itself is not limited.
    h *= room / w;
    w = room;
}

page_flow::placed page_flow::place(double h) {
    // On Letter the limit is 756: a 12 point line at y 750 turns the page and lands at 36. A block
    // taller than a page stays on an empty one instead of ejecting a blank sheet.
    const bool turn = !empty && y + h > height - margin;
    if (turn) new_page();
    const double top = y;
    y += h;
    empty = false;
    return {top, turn};
}

} // namespace tq::printkit
