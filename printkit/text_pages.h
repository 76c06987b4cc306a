// Text printouts as documents: the bytes a text printout sends, set as pages of a PDF or
// PostScript document in a fixed-width font.
#pragma once

#include <string>
#include <string_view>

#include "platform/printer.h"
#include "printkit/printer_definition.h"

namespace tq::printkit {

/// The pages of a text printout: code page 437 shown as Unicode, 80 columns, 66 lines a
/// page; a line feed starts a new line, a carriage return goes back to its start, a form
/// feed starts a new page (a form feed at the very end adds no empty page); a tab goes to
/// the next multiple of 8 columns; other control bytes are spaces.
std::string set_text_pages(std::string_view text, bool pdf, paper_size paper);

class cairo_document;
/// The same pages added to a document.
void add_text_pages(cairo_document& document, std::string_view text, paper_size paper);

/// Sets each text printout by the printer installed in "BD.PDT" at the time it is printed:
/// with the PDF or PostScript driver as a document; with another driver, or no (or a broken)
/// "BD.PDT", byte for byte. On the PDF or PostScript driver it binds a printout of several
/// jobs into one document (printkit/printout_binding.h), into which the kit prints the
/// printout's pictures too.
class installed_text_setter : public text_setter {
public:
    typeset_job set(std::string_view text) override;
    bool begin_printout() override;
    void bind(std::string_view text) override;
    typeset_job end_printout() override;
};

} // namespace tq::printkit
