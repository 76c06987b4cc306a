// Text printouts set as pages of a document, and the text setter of the installed printer,
// which binds the jobs of a printout into one document.
#include "printkit/text_pages.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "printkit/cairo_document.h"
#include "printkit/driver.h"
#include "printkit/printout_binding.h"

namespace tq::printkit {

namespace {

constexpr int lines_per_page = 66;

using page = std::vector<std::string>;

std::vector<page> pages_of(std::string_view text) {
    std::vector<page> pages(1, page(1));
    std::size_t column = 0;
    // A space struck over a character leaves it, as on paper: the puzzle list's heading ends
    // with a carriage return alone and the next line's indent goes over it.
    auto put = [&](char c) {
        std::string& line = pages.back().back();
        if (line.size() <= column) line.resize(column + 1, ' ');
        if (c != ' ') line[column] = c;
        ++column;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            if (pages.back().size() == lines_per_page) pages.emplace_back();
            pages.back().emplace_back();
            column = 0;
        } else if (c == '\r') {
            column = 0;
        } else if (c == '\f') {
            if (i + 1 < text.size()) pages.emplace_back(1);
            column = 0;
        } else if (c == '\t') {
            do put(' ');
            while (column % 8 != 0);
        } else {
            put(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c);
        }
    }
    return pages;
}

} // namespace

void add_text_pages(cairo_document& document, std::string_view text, paper_size paper) {
    const page_flow flow(paper);
    const double leading = (flow.height - 2 * page_flow::margin) / lines_per_page;
    // The font size that fits 80 columns between the margins.
    const double size = std::min(10.0, (flow.width - 2 * page_flow::margin) / 80 / cairo_document::char_width(1));
    for (const page& lines : pages_of(text)) {
        double baseline = page_flow::margin + leading * 0.8;
        for (const std::string& line : lines) {
            if (line.find_first_not_of(' ') != std::string::npos)
                document.text(line, page_flow::margin, baseline, size);
            baseline += leading;
        }
        document.show_page();
    }
}

std::string set_text_pages(std::string_view text, bool pdf, paper_size paper) {
    const page_flow flow(paper);
    cairo_document document(pdf, flow.width, flow.height);
    add_text_pages(document, text, paper);
    return document.finish();
}

namespace {

// The installed printer when it sets text as documents, and its driver.
std::optional<std::pair<printer_definition, const driver_info*>> installed_document_printer() {
    const auto definition = read_installed_printer(files());
    const driver_info* info = definition ? find_driver(definition->driver) : nullptr;
    if (!info || !info->documents) return std::nullopt;
    return std::pair{*definition, info};
}

} // namespace

typeset_job installed_text_setter::set(std::string_view text) {
    const auto printer = installed_document_printer();
    if (!printer) return {std::string(text), ".prn"};
    return {set_text_pages(text, printer->first.driver == "pdf", printer->first.paper),
            std::string(printer->second->extension)};
}

bool installed_text_setter::begin_printout() {
    const auto printer = installed_document_printer();
    if (!printer) return false;
    begin_binding(printer->first, std::string(printer->second->extension));
    return true;
}

void installed_text_setter::bind(std::string_view text) {
    printout_binding* binding = open_binding();
    if (!binding) return;
    add_text_pages(binding->document, text, binding->paper);
    binding->holds_pages = true;
}

typeset_job installed_text_setter::end_printout() {
    const printout_binding* binding = open_binding();
    std::string extension = binding ? binding->extension : ".prn";
    return {end_binding(), std::move(extension)};
}

} // namespace tq::printkit
