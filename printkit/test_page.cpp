// The test page: the 16 EGA colours as a ramp of stripes in the greys pictures print in.
#include "printkit/test_page.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "platform/machine.h"
#include "printkit/grey_tables.h"
#include "printkit/printer_definition.h"

namespace tq::printkit {

namespace {

// Prints one picture and three text lines through the kit, in the order it needs: definition and
// mode come before open_printer, which builds the driver from them, and close_printer sends the
// job. Each pixel's column picks a stripe, ramp_order turns that into a colour number, and the
// palette gives its grey.
constexpr int ramp_width = 640, ramp_height = 120, stripe = ramp_width / 16;

// The colours from the darkest grey to the lightest.
const std::array<int, 16>& ramp_order() {
    static const std::array<int, 16> order = [] {
        std::array<int, 16> o{};
        std::iota(o.begin(), o.end(), 0);
        // Equal greys keep their number order, giving 15, 0, 2, 3 and so on to 14, then 1.
        std::stable_sort(o.begin(), o.end(), [](int a, int b) { return ega_greys[a].red < ega_greys[b].red; });
        return o;
    }();
    return order;
}

// Stripes are 40 columns wide, so column 85 falls in stripe 2, colour 2.
int ramp_pixel(int column, int) { return ramp_order()[static_cast<std::size_t>(std::clamp(column / stripe, 0, 15))]; }

} // namespace

void print_test_page() {
    printer_kit& k = kit();
    k.load_definition(0);
    k.set_mode(2);
    k.open_printer("LPT1");
    k.set_palette(16, 100, ega_greys);
    k.set_print_scale(150, 150);
    k.set_pixel_source(ramp_pixel);
    k.set_abort_check(nullptr);
    k.print_area(0, 0, ramp_width - 1, ramp_height - 1);
    const printer_definition d = installed_printer(files());
    k.print_text("", 4, 126);
    k.print_text("TQ printer test page: the 16 EGA colours, darkest first", 4, 126);
    k.print_text("driver " + d.driver + ", colour " + std::string(1, d.colour) + ", paper " +
                     (d.paper == paper_size::a4 ? "A4" : "Letter"),
                 4, 126);
    k.send_sequence(8);
    k.send_sequence(10);
    k.close_printer();
}

} // namespace tq::printkit
