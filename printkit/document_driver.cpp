// The PDF and PostScript drivers: grey pictures at their printed size, lines of text in a
// fixed-width font, a page for each eject; a document of their own, or the printout's.
#include "printkit/cairo_document.h"
#include "printkit/driver.h"
#include "printkit/printout_binding.h"

namespace tq::printkit {

namespace {

class document_driver : public driver {
public:
    document_driver(bool pdf, paper_size paper)
        : flow_(paper), own_(std::make_unique<cairo_document>(pdf, flow_.width, flow_.height)), document_(*own_) {}
    // Draws into the document of a printout, on pages of its own after what it holds.
    explicit document_driver(printout_binding& binding)
        : flow_(binding.paper), document_(binding.document), binding_(&binding) {}

    void picture(const grey_image& image, double width, double height) override {
        if (binding_) binding_->holds_pages = true;
        flow_.fit(width, height);
        const double top = place(height);
        document_.image(image, flow_.centred(width), top, width, height);
    }

    void text_line(std::string_view text, bool centred) override {
        if (binding_) binding_->holds_pages = true;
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
        if (binding_) {
            // The printout's document goes on; its page is ended.
            if (!flow_.empty) document_.show_page();
            return {};
        }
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
    std::unique_ptr<cairo_document> own_; // the document of a printout of its own
    cairo_document& document_;
    printout_binding* binding_ = nullptr;
    bool ended_page_ = false; // an empty printout still has one page
};

} // namespace

std::unique_ptr<driver> make_document_driver(bool pdf, paper_size paper) {
    return std::make_unique<document_driver>(pdf, paper);
}

std::unique_ptr<driver> make_bound_driver(printout_binding& binding) {
    return std::make_unique<document_driver>(binding);
}

} // namespace tq::printkit
