// The one document that the jobs of a printout are bound into on a document printer: its
// text pages and its pictures in the order they were printed.
#pragma once

#include <string>

#include "printkit/cairo_document.h"
#include "printkit/printer_definition.h"

namespace tq::printkit {

struct printout_binding {
    printout_binding(bool pdf, paper_size paper_, std::string extension_);
    paper_size paper;
    std::string extension; // of the document's file in a printer folder
    cairo_document document;
    bool holds_pages = false; // something has gone into it
};

/// The binding of the printout open now, or nullptr: the installed text setter opens one
/// when a printout begins on the PDF or PostScript driver, and the kit's pictures go into it.
printout_binding* open_binding();
/// Opens a binding for the printer definition (a document driver's).
void begin_binding(const printer_definition& definition, std::string extension);
/// Closes the binding: the finished document, no bytes when nothing went into it.
std::string end_binding();

} // namespace tq::printkit
