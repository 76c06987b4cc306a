// The ESC/P driver for 24-pin dot-matrix printers: pictures as bands of 24 dot rows at
// 180 dots per inch both ways, text in the printer's own font, a form feed for each eject.
#include <cmath>

#include "printkit/driver.h"

namespace tq::printkit {

namespace {

constexpr char esc = '\x1b';
constexpr int dpi = 180;

class escp_driver : public driver {
public:
    escp_driver(paper_size paper, dithering method) : flow_(paper), method_(method) {
        out_ += std::string{esc, '@'};
    }

    void picture(const grey_image& image, double width, double height) override {
        flow_.fit(width, height);
        const double top = place(height);
        const dot_image dots = dither(resample(image, to_dots(width), to_dots(height)), method_);
        feed_to(to_dots(top));
        const int left = to_dots(flow_.centred(width));
        for (int band = 0; band < dots.height; band += 24) {
            column_to(left);
            // Bit graphics, mode 39 (24 pins, 180 dots per inch): three bytes a column, the
            // top pin in the high bit of the first.
            out_ += std::string{esc, '*', '\x27', static_cast<char>(dots.width & 0xFF),
                                static_cast<char>(dots.width >> 8)};
            for (int x = 0; x < dots.width; ++x)
                for (int part = 0; part < 3; ++part) {
                    unsigned char pins = 0;
                    for (int bit = 0; bit < 8; ++bit) {
                        const int y = band + part * 8 + bit;
                        if (y < dots.height && dots.at(x, y)) pins |= static_cast<unsigned char>(0x80 >> bit);
                    }
                    out_ += static_cast<char>(pins);
                }
            feed_to(head_ + 24);
        }
    }

    void text_line(std::string_view text, bool centred) override {
        const double width = static_cast<double>(text.size()) * page_flow::char_width;
        const double top = place(page_flow::line_height);
        feed_to(to_dots(top));
        column_to(to_dots(centred ? flow_.centred(width) : page_flow::margin));
        out_ += text;
    }

    void select_ink(int code) override {
        // ESC r: the ribbon colour of colour printers (0 black, 1 magenta, 4 yellow, 6 green).
        const int colour = code == 16 ? 1 : code == 32 ? 6 : code == 64 ? 4 : code == 80 ? 0 : -1;
        if (colour >= 0) out_ += std::string{esc, 'r', static_cast<char>(colour)};
    }

    void end_page() override {
        eject();
        flow_.new_page();
    }

    std::string finish() override {
        if (!flow_.empty) eject();
        out_ += std::string{esc, '@'};
        return std::move(out_);
    }

private:
    static int to_dots(double points) { return static_cast<int>(std::lround(points * dpi / 72)); }

    void eject() {
        out_ += '\f';
        head_ = 0;
    }

    // Carriage return, then the head to a column: ESC $ takes sixtieths of an inch.
    void column_to(int dots) {
        const int sixtieths = dots / 3;
        out_ += std::string{'\r', esc, '$', static_cast<char>(sixtieths & 0xFF), static_cast<char>(sixtieths >> 8)};
    }

    // Paper feed down to a dot row of the page (ESC J feeds n/180 inch, at most 255).
    void feed_to(int row) {
        while (head_ < row) {
            const int step = row - head_ > 255 ? 255 : row - head_;
            out_ += std::string{esc, 'J', static_cast<char>(step)};
            head_ += step;
        }
    }

    double place(double height) {
        const auto at = flow_.place(height);
        if (at.new_page) eject();
        return at.top;
    }

    page_flow flow_;
    dithering method_;
    std::string out_;
    int head_ = 0; // dot row of the print head from the top of the page
};

} // namespace

std::unique_ptr<driver> make_escp_driver(paper_size paper, dithering method) {
    return std::make_unique<escp_driver>(paper, method);
}

} // namespace tq::printkit
