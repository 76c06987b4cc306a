// The PDF and PostScript drivers: grey pictures at their printed size, lines of text in a
// fixed-width font, a page for each eject.
#include "printkit/cairo_document.h"
#include "printkit/driver.h"

namespace tq::printkit {

namespace {

class document_driver : public driver {
public:
    document_driver(bool pdf, paper_size paper) : flow_(paper), document_(pdf, flow_.width, flow_.height) {}

    void picture(const grey_image& image, double width, double height) override {
        flow_.fit(width, height);
        const double top = place(height);
        document_.image(image, flow_.centred(width), top, width, height);
    }

    void text_line(std::string_view text, bool centred) override {
        const double width = static_cast<double>(text.size()) * page_flow::char_width;
        const double top = place(page_flow::line_height);
        document_.text(text, centred ? flow_.centred(width) : page_flow::margin, top + 9.5, 10);
    }

    void end_page() override {
        document_.show_page();
        flow_.new_page();
        ended_page_ = true;
    }

    std::string finish() override {
        if (!flow_.empty || !ended_page_) document_.show_page();
        return document_.finish();
    }

private:
    double place(double height) {
        const auto at = flow_.place(height);
        if (at.new_page) document_.show_page();
        return at.top;
    }

    page_flow flow_;
    cairo_document document_;
    bool ended_page_ = false; // an empty printout still has one page
};

} // namespace

std::unique_ptr<driver> make_document_driver(bool pdf, paper_size paper) {
    return std::make_unique<document_driver>(pdf, paper);
}

} // namespace tq::printkit
