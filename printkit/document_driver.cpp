// The PDF and PostScript drivers: grey pictures at their printed size, lines of text in a
// fixed-width font, a page for each eject; a document of their own, or the printout's.
#include <algorithm>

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

    // The title, then a row a bar: its label right-aligned, a light track the width of the
    // full value with the bar dark over it, and its note.
    void chart(const bar_chart& chart) override {
        if (binding_) binding_->holds_pages = true;
        constexpr double size = 9, row = 14, title_row = 20, bar_height = 9;
        const double whole = title_row + row * static_cast<double>(chart.bars.size());
        // A chart that fits a page is not split: it begins the next one instead.
        if (!flow_.empty && flow_.y + whole > flow_.height - page_flow::margin &&
            whole <= flow_.height - 2 * page_flow::margin)
            end_page();
        std::size_t label_chars = 0, note_chars = 0;
        for (const chart_bar& bar : chart.bars) {
            label_chars = std::max(label_chars, bar.label.size());
            note_chars = std::max(note_chars, bar.note.size());
        }
        const double char_width = cairo_document::char_width(size);
        const double track_left = page_flow::margin + static_cast<double>(label_chars + 1) * char_width;
        const double track_width = std::max(
            0.0, flow_.width - page_flow::margin - static_cast<double>(note_chars + 1) * char_width - track_left);
        document_.text(chart.title, page_flow::margin, place(title_row) + 14, 11);
        for (const chart_bar& bar : chart.bars) {
            const double top = place(row);
            const double label_left = track_left - static_cast<double>(bar.label.size() + 1) * char_width;
            document_.text(bar.label, label_left, top + 10, size);
            document_.box(track_left, top + 2, track_width, bar_height, 0.9);
            constexpr int steps = 1000; // the bar's length to a thousandth of the track
            document_.box(track_left, top + 2, track_width * filled_blocks(bar, chart.full, steps) / steps,
                          bar_height, 0.3);
            document_.text(bar.note, track_left + track_width + char_width, top + 10, size);
        }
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
