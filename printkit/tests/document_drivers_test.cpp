// The PDF and PostScript drivers rendered back with pdftoppm and Ghostscript, and the PNG
// driver's picture read back with cairo.
#include <cairo.h>
#include <gtest/gtest.h>

#include "printkit/driver.h"
#include "printkit/tests/render.h"

namespace tq::printkit {
namespace {

using testing::pdf_text;
using testing::render_first_page;

// Four stripes across, the greys of EGA colours 15, 0, 7 and 1 in the picture table.
grey_image stripes() {
    // Each grey fills 10 of the 40 columns, so x / 10 gives the stripe, and a test can work out
    // the grey it expects from a column alone.
    const std::uint8_t greys[4] = {0, 76, 127, 255};
    grey_image image(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) image.at(x, y) = greys[x / 10];
    return image;
}

TEST(document_drivers, the_picture_renders_back_in_its_greys_at_its_size_and_place) {
    for (const bool pdf : {true, false}) {
        SCOPED_TRACE(pdf ? "pdf" : "postscript");
        auto d = make_driver({pdf ? "pdf" : "postscript", 'R', paper_size::a4, 0}, dithering::diffusion);
        d->picture(stripes(), 160, 80); // points; rendered at 72 dpi a point is a pixel
        const grey_image page = render_first_page(d->finish(), pdf, 72);
        ASSERT_NEAR(page.width, 595, 1);
        ASSERT_NEAR(page.height, 842, 1);
        // (595.28 - 160) / 2 is 217.64, rounded to 218; 36 points are the half-inch margin.
        const int left = 218, top = 36; // centred across A4, under the margin
        const int expected[4] = {0, 76, 127, 255};
        // Each stripe is 40 points wide and is sampled 20 points in, away from edges where
        // neighbouring greys may blend. The rows lie near the top, in the middle and near the
        // bottom of the 80 points.
        for (int stripe = 0; stripe < 4; ++stripe)
            for (const int y : {top + 5, top + 40, top + 75})
                EXPECT_NEAR(page.at(left + stripe * 40 + 20, y), expected[stripe], 6) << stripe << " row " << y;
        // Paper around it.
        EXPECT_EQ(page.at(left - 10, top + 40), 255);
        // Row 90 is 10 points below the 80-point picture.
        EXPECT_EQ(page.at(left + 60, top + 90), 255);
        EXPECT_EQ(page.at(left + 60, top - 10), 255);
    }
}

TEST(document_drivers, text_lines_are_text_of_the_document_and_ejects_make_pages) {
    auto d = make_driver({"pdf", 'R', paper_size::letter, 0}, dithering::diffusion);
    d->picture(stripes(), 160, 80);
    d->text_line("", true);
    d->text_line("SUN.PIB", true);
    d->end_page();
    // The literal is split before the 5 because a hex escape takes every hex digit that follows,
    // and "\x9c5" would be one character too large for a char.
    d->text_line("caf\x82 \x9c" "5", false); // code page 437: é and £
    const std::string pdf = d->finish();
    const std::string text = pdf_text(pdf);
    EXPECT_NE(text.find("SUN.PIB"), std::string::npos) << text;
    EXPECT_NE(text.find("café £5"), std::string::npos) << text;
    // pdftotext ends each page with a form feed, so their count is the number of pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text; // two pages
    testing::scratch s;
    const std::string info = testing::command_output("pdfinfo '" + s.file("p.pdf", pdf).string() + "'");
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
}

TEST(document_drivers, a_picture_wider_than_the_paper_is_shrunk_to_the_margins) {
    auto d = make_driver({"pdf", 'R', paper_size::a4, 0}, dithering::diffusion);
    // The scale is 523.28 / 1000 and applies to both sides, so the 100 points of height become
    // about 52.
    d->picture(grey_image(10, 10, 0), 1000, 100);
    const grey_image page = render_first_page(d->finish(), true, 72);
    ASSERT_NEAR(page.width, 595, 1);
    // 523 points between the margins, 52 down.
    EXPECT_LT(page.at(37, 40), 60);
    // The picture runs from 36 to about 559 across, so 37 and 557 lie just inside its two edges.
    EXPECT_LT(page.at(557, 40), 60);
    EXPECT_EQ(page.at(30, 40), 255);
    // Row 96 is below the shrunk picture, which ends near 88, but would be black if only the width
    // had been scaled.
    EXPECT_EQ(page.at(300, 36 + 60), 255);
}

// Decodes a PNG from memory through cairo. When decoding fails the image stays empty, so the
// callers' checks of the size fail.
grey_image read_png(const std::string& bytes) {
    struct reader {
        const std::string& data;
        std::size_t at = 0;
    } r{bytes};
    // The callback captures nothing, as cairo takes a plain function pointer; the read position
    // travels in r through the closure pointer.
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length) {
            auto* rd = static_cast<reader*>(closure);
            // Refuses a read beyond the end, so a truncated PNG becomes a cairo error and not a
            // read past the string.
            if (rd->at + length > rd->data.size()) return CAIRO_STATUS_READ_ERROR;
            std::copy_n(rd->data.data() + rd->at, length, out);
            rd->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &r);
    grey_image image;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        image = grey_image(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Rows are stride bytes apart, so the row is found in bytes before the cast to
                // 32-bit pixels. A pixel whose red and blue differ is stored as 1, a grey that no
                // picture here uses.
                const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
                // Grey only: red, green and blue alike.
                image.at(x, y) = (p >> 16 & 0xFF) == (p & 0xFF) ? static_cast<std::uint8_t>(p & 0xFF) : 1;
            }
    }
    cairo_surface_destroy(s);
    return image;
}

TEST(png_driver, the_first_picture_at_its_printed_size_exactly) {
    auto d = make_driver({"png", 'R', paper_size::a4, 0}, dithering::diffusion);
    // 40 pixels at 190 % are 76 dots and 20 at 280 % are 56; dividing by 180 and multiplying by 72
    // turns these dots into points, 30.4 by 22.4.
    d->picture(stripes(), 40 * 190 / 100.0 / 180 * 72, 20 * 280 / 100.0 / 180 * 72); // 190 %, 280 %
    d->text_line("SUN.PIB", true);
    // This second picture and the text before it must leave no trace in the PNG.
    d->picture(grey_image(5, 5, 0), 10, 10);
    const grey_image png = read_png(d->finish());
    ASSERT_EQ(png.width, 76);
    ASSERT_EQ(png.height, 56);
    // The 76 columns make stripes of 19: column 18 maps to source column 9, still stripe 0, and
    // column 19 to 10, stripe 1.
    const std::uint8_t greys[4] = {0, 76, 127, 255};
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) ASSERT_EQ(png.at(x, y), greys[x * 40 / 76 / 10]) << x << "," << y;
}

TEST(png_driver, a_printout_without_a_picture_is_a_white_dot) {
    const grey_image png = read_png(make_driver({"png", 'R', paper_size::a4, 0}, dithering::diffusion)->finish());
    EXPECT_EQ(png.width, 1);
    EXPECT_EQ(png.grey, std::vector<std::uint8_t>{255});
}

} // namespace
} // namespace tq::printkit
