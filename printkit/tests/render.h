// Rendering printouts back with the Debian tools (pdftoppm, Ghostscript, pdftotext) to
// check what a viewer or a printer would show.
#pragma once

#include <filesystem>
#include <string>

#include "printkit/grey_image.h"

namespace tq::printkit::testing {

/// A temporary folder removed with the object.
class scratch {
public:
    scratch();
    ~scratch();
    std::filesystem::path file(const std::string& name, const std::string& bytes) const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The first page of a PDF (pdftoppm) or PostScript (Ghostscript, A4) document in greys,
/// `dpi` pixels an inch; an empty image when the tool fails.
grey_image render_first_page(const std::string& document, bool pdf, int dpi);
/// The text of a PDF by pdftotext -layout.
std::string pdf_text(const std::string& pdf);
/// The standard output of a shell command.
std::string command_output(const std::string& command);

} // namespace tq::printkit::testing
