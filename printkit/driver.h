// The printer languages of the kit: each driver turns pictures and text lines into the
// bytes of one printout.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "printkit/bar_chart.h"
#include "printkit/grey_image.h"
#include "printkit/printer_definition.h"

namespace tq::printkit {

class driver {
public:
    virtual ~driver() = default;
    /// A picture `width_pt` x `height_pt` points (1/72 inch) large, centred across the page
    /// under what the page holds so far.
    virtual void picture(const grey_image& image, double width_pt, double height_pt) = 0;
    /// One line of text (code page 437) under what the page holds, centred or from the left
    /// margin.
    virtual void text_line(std::string_view text, bool centred) = 0;
    /// The ink of a colour printer for what follows: 16 magenta, 32 green, 64 yellow, 80
    /// black. Printers of one ink ignore it.
    virtual void select_ink(int code) { (void)code; }
    /// A bar chart under what the page holds, on one page when it fits one. This prints it
    /// as text lines (the label, a bar of block characters, the note); the document drivers
    /// draw it.
    virtual void chart(const bar_chart& chart);
    /// Ends the page; what follows starts a new one.
    virtual void end_page() = 0;
    /// The bytes of the whole printout; the driver is used up.
    virtual std::string finish() = 0;
};

struct driver_info {
    std::string_view name;        // as "BD.PDT" names it
    std::string_view description;
    std::string_view extension;   // of a printout file in a printer folder
    int resolution;               // dots per inch when the definition names none; 0: none applies
    bool documents;               // text printouts are set as pages of a document
};

/// Every driver, in the order tqprinter lists them.
std::span<const driver_info> drivers();
const driver_info* find_driver(std::string_view name);

/// The driver a definition names (PDF for an unknown name); `method` turns grey into dots
/// for the drivers that print dots.
std::unique_ptr<driver> make_driver(const printer_definition& definition, dithering method);

struct printout_binding;
/// A PDF or PostScript driver drawing into the document of a printout: its pages follow what
/// the document holds, and finish() ends its page and answers no bytes.
std::unique_ptr<driver> make_bound_driver(printout_binding& binding);

/// Where things go on a page: a margin of half an inch, pictures and lines one under the
/// other, a new page when the next one does not fit.
struct page_flow {
    static constexpr double margin = 36, line_height = 12, char_width = 6; // points
    double width, height;
    double y = margin;
    bool empty = true;

    explicit page_flow(paper_size paper);
    struct placed {
        double top;    // points from the top of the page
        bool new_page; // the block begins a new page
    };
    /// Makes room for a block `h` points high under what the page holds.
    placed place(double h);
    /// The left edge of a block `w` points wide, centred.
    double centred(double w) const { return w >= width - 2 * margin ? margin : (width - w) / 2; }
    void new_page() { y = margin, empty = true; }
    /// Shrinks a block wider than the room between the margins to that width, keeping its
    /// shape.
    void fit(double& w, double& h) const;
};

} // namespace tq::printkit
