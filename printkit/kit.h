// The printer kit: prints an area of the screen as graphics, and text lines, on the
// installed printer. The operations are called in the order picture printing needs them;
// none of their results is examined.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "printkit/bar_chart.h"

namespace tq::printkit {

/// Red, green and blue levels of one colour, 0 to the palette's scale maximum (white).
struct colour_levels {
    int red, green, blue;
};

/// The colour number of a screen pixel at a column and a row; it may carry what it needs
/// to answer (a band of the screen read ahead).
using pixel_source = std::function<int(int column, int row)>;
/// Asked while printing: -1 stops the printing.
using abort_check = int (*)();

class printer_kit {
public:
    virtual ~printer_kit() = default;
    /// Loads entry `entry` of "BD.PDT"; 0 is the printer tqprinter installed.
    virtual void load_definition(int entry) = 0;
    /// How grey becomes dots on printers that print dots: 0 a threshold, 1 an ordered
    /// pattern, 2 error diffusion. Other values keep the last one.
    virtual void set_mode(int mode) = 0;
    /// Opens the printer on a port; "LPT1" is the printer target of the platform.
    virtual void open_printer(std::string_view port) = 0;
    /// The colour letter of the loaded definition.
    virtual char colour_letter() = 0;
    /// The grey of each colour number: its levels out of `scale_max`.
    virtual void set_palette(int colours, int scale_max, std::span<const colour_levels> levels) = 0;
    /// Printed size in percent of the screen pixels, across and down; 100 % prints a pixel
    /// as a dot of 1/180 inch.
    virtual void set_print_scale(int horizontal, int vertical) = 0;
    /// The ink of colour printers: 16 magenta, 32 green, 64 yellow, 80 black.
    virtual void select_colour(int code) = 0;
    virtual void set_pixel_source(pixel_source source) = 0;
    virtual void set_abort_check(abort_check check) = 0;
    /// Prints the screen area from (left, top) to (right, bottom), inclusive, as graphics;
    /// its white edges (what prints as paper) are left out, and the rest is centred.
    virtual void print_area(int left, int top, int right, int bottom) = 0;
    /// Prints a line of text; `flags` 4 centres it, characters above `last_character` print
    /// as spaces.
    virtual void print_text(std::string_view text, int flags, int last_character) = 0;
    /// Prints a bar chart under what the page holds (drawn on the document printers, as text
    /// lines on the others).
    virtual void print_chart(const bar_chart& chart) = 0;
    /// A closing sequence of the printer: 8 ends the graphics, 10 ejects the page.
    virtual void send_sequence(int number) = 0;
    /// Closes the printer: the printout goes to the printer target as one job.
    virtual void close_printer() = 0;
};

/// True while a printout bound into one document is open (on the PDF or PostScript printer):
/// what is printed until it ends goes into that document.
bool printout_bound();

/// The kit in use: the real one unless a test installed another.
printer_kit& kit();
/// Installs a kit (nullptr: the real one again).
void install_kit(std::unique_ptr<printer_kit> replacement);
/// A real kit, reading "BD.PDT" from the course folder and printing on the platform's printer.
std::unique_ptr<printer_kit> make_real_kit();

} // namespace tq::printkit
