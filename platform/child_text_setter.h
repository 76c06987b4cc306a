// Text printouts set by another program, so that the program printing them need not load the
// printer kit's document libraries.
#pragma once

#include <memory>
#include <string>

#include "platform/printer.h"

namespace tq {

/// Sets each text printout by running `program --set-text` with the printout on its standard
/// input; the program answers the file extension on its first line, then the document. When
/// it cannot run or fails, the printout passes byte for byte (".prn") and the cause goes to
/// standard error.
std::shared_ptr<text_setter> make_child_text_setter(std::string program);

} // namespace tq
