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
    const std::uint8_t greys[4] = {0, 76, 127, 255};
    grey_image image(40, 20);
    // Each grey covers ten columns: x 0 to 9 is black, 30 to 39 white.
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
        // (595 - 160) / 2 is 217.5, rounded to 218; 36 points is the top margin.
        const int left = 218, top = 36; // centred across A4, under the margin
        const int expected[4] = {0, 76, 127, 255};
        // Each 10-column stripe prints 40 points wide, so adding 20 samples its middle, at x 238,
        // 278, 318 and 358, away from blurred edges. The three rows lie near the top, middle and
        // bottom of the 80 points.
        for (int stripe = 0; stripe < 4; ++stripe)
            for (const int y : {top + 5, top + 40, top + 75})
                EXPECT_NEAR(page.at(left + stripe * 40 + 20, y), expected[stripe], 6) << stripe << " row " << y;
        // Paper around it.
        EXPECT_EQ(page.at(left - 10, top + 40), 255);
        // The picture ends at row 36 + 80 = 116, so row 126 is 10 points below it; the next check,
        // at row 26, lies inside the top margin.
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
    // and "\x9c5" would be read as one escape.
    d->text_line("caf\x82 \x9c" "5", false); // code page 437: é and £
    const std::string pdf = d->finish();
    const std::string text = pdf_text(pdf);
    EXPECT_NE(text.find("SUN.PIB"), std::string::npos) << text;
    EXPECT_NE(text.find("café £5"), std::string::npos) << text;
    // pdftotext ends each page with a form feed, so the count is the number of pages: one closed
    // by `end_page`, one holding the line after it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text; // two pages
    testing::scratch s;
    const std::string info = testing::command_output("pdfinfo '" + s.file("p.pdf", pdf).string() + "'");
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
}

TEST(document_drivers, a_picture_wider_than_the_paper_is_shrunk_to_the_margins) {
    auto d = make_driver({"pdf", 'R', paper_size::a4, 0}, dithering::diffusion);
    // The width shrinks from 1000 to 595 - 2 * 36 = 523 points, and the height by the same factor,
    // from 100 to about 52. The picture then spans x 36 to 559 and ends near row 88, so x 37 and
    // 557 are just inside it and row 96 is just below.
    d->picture(grey_image(10, 10, 0), 1000, 100);
    const grey_image page = render_first_page(d->finish(), true, 72);
    ASSERT_NEAR(page.width, 595, 1);
    // 523 points between the margins, 52 down.
    EXPECT_LT(page.at(37, 40), 60);
    EXPECT_LT(page.at(557, 40), 60);
    EXPECT_EQ(page.at(30, 40), 255);
    EXPECT_EQ(page.at(300, 36 + 60), 255);
}

// Three bars of 4, 1 and 0 out of 4, rendered at 72 dpi: the title row is 20 points under the
// top margin, then a row of 14 points a bar, the bar's middle 6.5 points into its row.
TEST(document_drivers, a_chart_draws_each_bar_in_its_share_of_the_track) {
    for (const bool pdf : {true, false}) {
        SCOPED_TRACE(pdf ? "pdf" : "postscript");
        auto d = make_driver({pdf ? "pdf" : "postscript", 'R', paper_size::a4, 0}, dithering::diffusion);
        // The 4 after the title is the value of a full track, so the bars should fill 4/4, 1/4 and
        // none of it.
        d->chart({"Tests of each score", 4, {{"100", 4, "4 tests"}, {"50", 1, "1 test"}, {"0", 0, "0 tests"}}});
        const std::string document = d->finish();
        const grey_image page = render_first_page(document, pdf, 72);
        // Bars 0, 1 and 2 are sampled at rows 62, 76 and 90.
        const auto row = [](int bar) { return 36 + 20 + 14 * bar + 6; };
        // The empty bar's row shows the whole track: light grey from the middle of the page out.
        const auto light = [&](int x) { return page.at(x, row(2)) > 200 && page.at(x, row(2)) < 245; };
        // Both edges start at the middle of the page and walk outwards while the next pixel is
        // still track grey, stopping at the paper or the page's edge. With no track they stay
        // together, and the width check below fails.
        int track_left = page.width / 2, track_right = page.width / 2;
        while (track_left > 0 && light(track_left - 1)) --track_left;
        while (track_right + 1 < page.width && light(track_right + 1)) ++track_right;
        ASSERT_GT(track_right - track_left, 300) << "no track drawn";
        // The share of the track's pixels that are dark, both ends included, which is the bar's
        // value over the full value.
        const auto dark = [&](int bar) {
            int n = 0;
            for (int x = track_left; x <= track_right; ++x) n += page.at(x, row(bar)) < 120;
            return static_cast<double>(n) / (track_right - track_left + 1);
        };
        EXPECT_NEAR(dark(0), 1.0, 0.01);
        EXPECT_NEAR(dark(1), 0.25, 0.01);
        EXPECT_EQ(dark(2), 0.0);
        if (pdf) {
            const std::string text = pdf_text(document);
            for (const char* words : {"Tests of each score", "100", "4 tests", "1 test", "0 tests"})
                EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;
        }
    }
}

TEST(document_drivers, a_chart_that_fits_a_page_is_not_split_across_two) {
    auto d = make_driver({"pdf", 'R', paper_size::a4, 0}, dithering::diffusion);
    // That leaves 50 points, while the chart needs 20 for its title and 4 * 14 for its bars, 76 in
    // all, so the whole chart has to move to the next page.
    for (int i = 0; i < 60; ++i) d->text_line("line " + std::to_string(i), false); // 720 of 770 points
    d->chart({"The chart", 1, {{"a", 1, "one"}, {"b", 0.5, "half"}, {"c", 0, "none"}, {"d", 1, "all"}}});
    const std::string text = pdf_text(d->finish());
    const auto second_page = text.find('\f');
    ASSERT_NE(second_page, std::string::npos) << text;
    EXPECT_GT(text.find("The chart"), second_page) << text;
    EXPECT_GT(text.find("all"), second_page) << text;
}

// A driver that only prints lines of text, as the raster printers do with text.
struct line_recorder : driver {
    // `chart` is not overridden, so the base class's version runs and its output arrives here
    // through `text_line`. The lines are copied, since the views may not outlast the call.
    std::vector<std::string> lines;
    void picture(const grey_image&, double, double) override {}
    void text_line(std::string_view text, bool) override { lines.emplace_back(text); }
    void end_page() override {}
    std::string finish() override { return {}; }
};

TEST(drivers, a_chart_prints_as_lines_of_block_characters_where_it_is_not_drawn) {
    line_recorder d;
    d.chart({"Facility", 1, {{"Item 1", 0.5, "0.50"}, {"Item 12", 1, "1.00"}}});
    ASSERT_EQ(d.lines.size(), 3u);
    EXPECT_EQ(d.lines[0], "Facility");
    // Labels are set flush right to the longest, "Item 12", and followed by two spaces. A full bar
    // is 40 blocks, so 0.5 gives 20; the 22 spaces are the 20 unfilled places and a gap of two.
    // 0xDB is the full block of code page 437.
    EXPECT_EQ(d.lines[1], " Item 1  " + std::string(20, '\xDB') + std::string(22, ' ') + "0.50");
    EXPECT_EQ(d.lines[2], "Item 12  " + std::string(40, '\xDB') + "  1.00");
}

grey_image read_png(const std::string& bytes) {
    // The read position cairo's callback needs between calls. It refers to `bytes` without
    // copying, which is enough because the whole PNG is read before the create call returns.
    struct reader {
        const std::string& data;
        std::size_t at = 0;
    } r{bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* out, unsigned int length) {
            auto* rd = static_cast<reader*>(closure);
            // A request past the end fails instead of giving a short read; the surface then
            // carries an error status and the image returned stays empty.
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
                // Rows are stepped by the stride, which may be wider than the pixels. Each pixel
                // is a 32-bit word with red in bits 16 to 23 and blue in the lowest eight; where
                // those two differ the pixel becomes 1, a grey that no test here expects.
                const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
                // Grey only: red, green and blue alike.
                image.at(x, y) = (p >> 16 & 0xFF) == (p & 0xFF) ? static_cast<std::uint8_t>(p & 0xFF) : 1;
            }
    }
    // The pixel data belongs to the surface, so it is released only after the copy; a surface in
    // an error state has to be destroyed as well.
    cairo_surface_destroy(s);
    return image;
}

TEST(png_driver, the_first_picture_at_its_printed_size_exactly) {
    auto d = make_driver({"png", 'R', paper_size::a4, 0}, dithering::diffusion);
    // 40 pixels at 190 % are 76 dots of 1/180 inch, or 30.4 points; 20 at 280 % are 56 dots, or
    // 22.4 points. The driver turns points back into dots and must arrive at 76 by 56.
    d->picture(stripes(), 40 * 190 / 100.0 / 180 * 72, 20 * 280 / 100.0 / 180 * 72); // 190 %, 280 %
    d->text_line("SUN.PIB", true);
    // The driver keeps its first picture; had this one replaced it, the PNG would be 25 by 25.
    d->picture(grey_image(5, 5, 0), 10, 10);
    const grey_image png = read_png(d->finish());
    ASSERT_EQ(png.width, 76);
    ASSERT_EQ(png.height, 56);
    const std::uint8_t greys[4] = {0, 76, 127, 255};
    // `x * 40 / 76` is the source column behind a dot and `/ 10` its stripe: x 18 gives column 9,
    // still black, and x 19 gives column 10, the second grey. The match is exact because enlarging
    // must not blend neighbouring greys.
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) ASSERT_EQ(png.at(x, y), greys[x * 40 / 76 / 10]) << x << "," << y;
}

TEST(png_driver, a_printout_without_a_picture_is_a_white_dot) {
    const grey_image png = read_png(make_driver({"png", 'R', paper_size::a4, 0}, dithering::diffusion)->finish());
    EXPECT_EQ(png.width, 1);
    // Comparing the whole vector checks the number of pixels along with their value.
    EXPECT_EQ(png.grey, std::vector<std::uint8_t>{255});
}

} // namespace
} // namespace tq::printkit
