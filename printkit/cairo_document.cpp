// PDF and PostScript through cairo: grey images and fixed-width text on pages.
#include "printkit/cairo_document.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <cstdint>

#include "screen/model/cp437.h"

namespace tq::printkit {

// Pages are drawn through one cairo context, and cairo hands the encoded bytes to `append_bytes`,
// which collects them in the document's `bytes_`. Pictures first become an image surface, text is
// turned into UTF-8. Colour and font size stay set in the context, so `text` and `box` set their
// own each time. `finish` comes last, as it completes the stream and gives the bytes away.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* grey_surface(const grey_image& picture) {
    cairo_surface_t* pixels = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    unsigned char* data = cairo_image_surface_get_data(pixels);
    const int stride = cairo_image_surface_get_stride(pixels);
    for (int row = 0; row < picture.height; ++row) {
        // The stride counts bytes and may be more than four a pixel, so rows are stepped on the
        // byte pointer.
        auto* line = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int column = 0; column < picture.width; ++column) {
            const std::uint32_t g = picture.at(column, row);
            // Equal red, green and blue make grey: 0x80 becomes 0x808080.
            line[column] = g << 16 | g << 8 | g;
        }
    }
    // The pixels were written directly, so cairo must be told before it draws from them.
    cairo_surface_mark_dirty(pixels);
    return pixels;
}

cairo_document::cairo_document(bool pdf, double width, double height)
    : surface_(pdf ? cairo_pdf_surface_create_for_stream(append_bytes, &bytes_, width, height)
                   : cairo_ps_surface_create_for_stream(append_bytes, &bytes_, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_select_font_face(cr_, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

// Without a `finish`, destroying the surface may still write to `bytes_`, which outlives this
// body.
cairo_document::~cairo_document() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void cairo_document::image(const grey_image& picture, double x, double y, double width, double height) {
    // A side of zero would be divided by below.
    if (picture.width <= 0 || picture.height <= 0) return;
    cairo_surface_t* pixels = grey_surface(picture);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    // One unit is now one pixel: 200 pixels across 100 points scale by 0.5. The restore undoes it
    // for later drawing.
    cairo_scale(cr_, width / picture.width, height / picture.height);
    cairo_set_source_surface(cr_, pixels, 0, 0);
    // The filter belongs to the source pattern, so it is set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr_, 0, 0, picture.width, picture.height);
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(pixels);
}

void cairo_document::text(std::string_view cp437, double x, double y, double size) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_font_size(cr_, size);
    const std::string utf8 = screen::cp437_to_utf8(cp437);
    cairo_move_to(cr_, x, y);
    cairo_show_text(cr_, utf8.c_str());
}

void cairo_document::box(double x, double y, double width, double height, double grey) {
    cairo_set_source_rgb(cr_, grey, grey, grey);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_fill(cr_);
}

void cairo_document::show_page() { cairo_show_page(cr_); }

std::string cairo_document::finish() {
    // This writes what is still outstanding, so it must come before the bytes are moved out.
    cairo_surface_finish(surface_);
    return std::move(bytes_);
}

} // namespace tq::printkit
