// Rendering through the Debian tools, and reading their greyscale PNM output.
#include "printkit/tests/render.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace tq::printkit::testing {

// Turns a finished document into something a test can compare, by running command-line tools on
// it. The document is written into a scratch folder, command_output runs the tool through the
// shell and collects its output, and read_pgm turns a rendered page into a grey_image. The scratch
// object has to outlive the command, because its destructor removes the folder with the input. A
// tool that fails shows up as an empty image or empty text, not as an exception.
scratch::scratch() {
    std::string p = (std::filesystem::temp_directory_path() / "tq-print-XXXXXX").string();
    if (!::mkdtemp(p.data())) throw std::runtime_error("no temporary folder");
    path_ = p;
}

scratch::~scratch() {
    // The overload with an error code does not throw for file system errors, which must not leave
    // a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path scratch::file(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is closed at the end of this statement, so the file is complete before a
    // tool opens it.
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return path_ / name;
}

std::string command_output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // Appends by count, since a rendered page is binary and may hold zero bytes.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

namespace {

// A binary greyscale PNM ("P5"), 8 bits; "#" starts a comment in its header.
grey_image read_pgm(const std::string& bytes) {
    std::istringstream in(bytes);
    auto field = [&in] {
        std::string word;
        while (in >> word && word[0] == '#') std::getline(in, word);
        return word;
    };
    const std::string magic = field();
    const int width = std::atoi(field().c_str()), height = std::atoi(field().c_str()), max = std::atoi(field().c_str());
    // Exactly one whitespace byte separates the header from the pixels. Skipping more would
    // swallow dark pixels whose values happen to be whitespace codes, such as 10 or 32.
    in.get();
    if (magic != "P5" || max != 255 || width <= 0 || height <= 0) return {};
    grey_image image(width, height);
    in.read(reinterpret_cast<char*>(image.grey.data()), static_cast<std::streamsize>(image.grey.size()));
    // A file with fewer pixels than its header promises sets the stream's fail state and gives an
    // empty image.
    return in ? image : grey_image{};
}

} // namespace

grey_image render_first_page(const std::string& document, bool pdf, int dpi) {
    scratch s;
    const std::string r = std::to_string(dpi);
    if (pdf) {
        const auto in = s.file("in.pdf", document);
        return read_pgm(command_output("pdftoppm -gray -r " + r + " -f 1 -l 1 '" + in.string() + "' 2>/dev/null"));
    }
    const auto in = s.file("in.ps", document);
    return read_pgm(command_output("gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=a4 -dFIXEDMEDIA -dFirstPage=1 "
                                   "-dLastPage=1 -sDEVICE=pgmraw -r" + r + " -sOutputFile=- '" + in.string() + "' 2>/dev/null"));
}

std::string pdf_text(const std::string& pdf) {
    scratch s;
    const auto in = s.file("in.pdf", pdf);
    return command_output("pdftotext -layout '" + in.string() + "' - 2>/dev/null");
}

} // namespace tq::printkit::testing
