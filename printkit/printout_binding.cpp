// The binding of the open printout: one at a time, as a program prints one printout at a time.
#include "printkit/printout_binding.h"

#include <memory>

#include "printkit/driver.h"
#include "printkit/kit.h"

namespace tq::printkit {

namespace {

std::unique_ptr<printout_binding>& binding() {
    static std::unique_ptr<printout_binding> b;
    return b;
}

} // namespace

printout_binding::printout_binding(bool pdf, paper_size paper_, std::string extension_)
    : paper(paper_), extension(std::move(extension_)),
      document(pdf, page_flow(paper_).width, page_flow(paper_).height) {}

printout_binding* open_binding() { return binding().get(); }

bool printout_bound() { return open_binding() != nullptr; }

void begin_binding(const printer_definition& definition, std::string extension) {
    binding() = std::make_unique<printout_binding>(definition.driver == "pdf", definition.paper, std::move(extension));
}

std::string end_binding() {
    std::unique_ptr<printout_binding> done = std::move(binding());
    if (!done) return {};
    std::string bytes = done->document.finish();
    return done->holds_pages ? bytes : std::string();
}

} // namespace tq::printkit
