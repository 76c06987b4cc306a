// The PCL 5 driver: pictures as 1-bit raster graphics at the printer's resolution, text in
// the printer's own font, a form feed for each eject.
#include <cmath>

#include "printkit/driver.h"

namespace tq::printkit {

namespace {

constexpr char esc = '\x1b';

class pcl_driver : public driver {
public:
    pcl_driver(paper_size paper, int dpi, dithering method) : flow_(paper), dpi_(dpi), method_(method) {
        // Reset, paper size (26 A4, 2 Letter), no margins of its own, raster resolution.
        out_ += std::string{esc, 'E'} + esc + "&l" + (paper == paper_size::a4 ? "26" : "2") + "A" + esc +
                "&l0E" + esc + "*t" + std::to_string(dpi_) + "R";
    }

    void picture(const grey_image& image, double width, double height) override {
        flow_.fit(width, height);
        const double top = place(height);
        const dot_image dots = dither(resample(image, to_dots(width), to_dots(height)), method_);
        move_to(flow_.centred(width), top);
        const int bytes = (dots.width + 7) / 8;
        out_ += std::string{esc} + "*r" + std::to_string(dots.width) + "S" + esc + "*r1A";
        for (int y = 0; y < dots.height; ++y) {
            std::string row(static_cast<std::size_t>(bytes), '\0');
            for (int x = 0; x < dots.width; ++x)
                if (dots.at(x, y)) row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            out_ += std::string{esc} + "*b" + std::to_string(bytes) + "W" + row;
        }
        out_ += std::string{esc} + "*rB";
    }

    void text_line(std::string_view text, bool centred) override {
        const double width = static_cast<double>(text.size()) * page_flow::char_width;
        const double top = place(page_flow::line_height);
        move_to(centred ? flow_.centred(width) : page_flow::margin, top + 9.5);
        out_ += text;
    }

    void end_page() override {
        out_ += '\f';
        flow_.new_page();
    }

    std::string finish() override {
        if (!flow_.empty) out_ += '\f';
        out_ += std::string{esc, 'E'};
        return std::move(out_);
    }

private:
    int to_dots(double points) const { return static_cast<int>(std::lround(points * dpi_ / 72)); }

    // The cursor to a place in points from the page's top left corner, in dots.
    void move_to(double x, double y) {
        out_ += std::string{esc} + "*p" + std::to_string(to_dots(x)) + "x" + std::to_string(to_dots(y)) + "Y";
    }

    double place(double height) {
        const auto at = flow_.place(height);
        if (at.new_page) out_ += '\f';
        return at.top;
    }

    page_flow flow_;
    int dpi_;
    dithering method_;
    std::string out_;
};

} // namespace

std::unique_ptr<driver> make_pcl_driver(paper_size paper, int dpi, dithering method) {
    return std::make_unique<pcl_driver>(paper, dpi, method);
}

} // namespace tq::printkit
