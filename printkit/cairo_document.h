// A PDF or PostScript document drawn with cairo, its bytes kept in memory.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "printkit/grey_image.h"

namespace tq::printkit {

/// A cairo image surface holding the grey image (the caller destroys it).
cairo_surface_t* grey_surface(const grey_image& picture);
/// A cairo write function appending to the std::string `closure`.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length);

class cairo_document {
public:
    /// A document whose pages are `width` x `height` points.
    cairo_document(bool pdf, double width, double height);
    ~cairo_document();
    cairo_document(const cairo_document&) = delete;
    cairo_document& operator=(const cairo_document&) = delete;

    /// Draws a grey image into the rectangle, each pixel a sharp block.
    void image(const grey_image& picture, double x, double y, double width, double height);
    /// Writes code page 437 text in the fixed-width font, `size` points high, its baseline at y.
    void text(std::string_view cp437, double x, double y, double size);
    /// Fills a rectangle in a grey from 0 (black) to 1 (white).
    void box(double x, double y, double width, double height, double grey);
    /// The width of a character of the fixed-width font `size` points high.
    static constexpr double char_width(double size) { return size * 0.602; }
    void show_page();
    /// The bytes of the document; nothing can be drawn after it.
    std::string finish();

private:
    std::string bytes_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

} // namespace tq::printkit
