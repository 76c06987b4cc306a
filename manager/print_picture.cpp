// Picture printing: the picture is shown on the whole screen, read back pixel by pixel and
// printed through the printer kit with the grey tables and the print scale of the display.
#include "manager/print_picture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/channel.h"
#include "platform/machine.h"
#include "platform/protocol.h"
#include "printkit/grey_tables.h"
#include "printkit/kit.h"

namespace tq {

namespace {

// Rows of the screen read in one request: an EGA screen in 11.
constexpr int band_rows = 32;

struct pixel_band {
    int top = 0, rows = 0, width = 0;
    std::vector<std::uint8_t> colours;

    // The colour at a column and a row, from the band in hand or a band read from that row.
    int at(int column, int row) {
        if (column < 0 || row < 0) return 0;
        if (rows == 0 || row < top || row >= top + rows || column >= width) {
            top = row;
            width = std::max(screen_max_x() + 1, column + 1);
            rows = band_rows;
            colours = dev().read_pixels(0, top, width, rows);
            if (colours.size() != static_cast<std::size_t>(width) * band_rows)
                colours.assign(static_cast<std::size_t>(width) * band_rows, 0);
        }
        return colours[static_cast<std::size_t>(row - top) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(column)];
    }
};

// The kit's selection code for a colour letter of the printer definition, 0 for none.
int colour_code(char letter) {
    switch (letter) {
    case 'G': return 32;
    case 'K': return 80;
    case 'M': return 16;
    case 'Y': return 64;
    default: return 0;
    }
}

} // namespace

int screen_max_x() {
    const int mode = dev().video_mode();
    return mode == protocol::video_mode::ega || mode == protocol::video_mode::cga ? 639 : 0;
}

int screen_max_y() {
    const int mode = dev().video_mode();
    return mode == protocol::video_mode::ega ? 349 : mode == protocol::video_mode::cga ? 199 : 0;
}

printkit::pixel_source screen_pixels() {
    return [b = pixel_band{}](int column, int row) mutable { return b.at(column, row); };
}

int print_abort_check() { return dev().key_check() == protocol::dos::escape ? -1 : 0; }

void print_picture(const std::string& picture_file, const std::string& caption) {
    send_command("OPEN,PRT_PIC.AID");
    send_command("MERGE," + picture_file + ",1,1");
    send_command("MESSAGE,PRINTING...");

    printkit::printer_kit& k = printkit::kit();
    k.load_definition(0);
    k.set_mode(2);
    k.open_printer("LPT1");
    const int max_x = screen_max_x(), max_y = screen_max_y();
    if (max_y == 349) {
        k.set_palette(16, 100, printkit::ega_greys);
        k.set_print_scale(190, 280);
    } else if (max_y == 199) {
        k.set_palette(2, 100, printkit::cga_greys);
        k.set_print_scale(190, 480);
    }
    if (const int code = colour_code(k.colour_letter())) k.select_colour(code);
    k.set_pixel_source(screen_pixels());
    k.set_abort_check(print_abort_check);
    k.print_area(0, 0, max_x - 10, static_cast<int>(max_y - 0.06 * max_y));
    k.print_text("", 4, 126);
    k.print_text(caption, 4, 126);
    k.send_sequence(8);
    k.send_sequence(10);
    k.close_printer();

    send_command("CLOSE");
    send_command("OPTION,COLOR,M=0");
    send_command("MESSAGE,");
}

} // namespace tq
