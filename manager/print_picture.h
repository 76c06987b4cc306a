// Picture printing through the printer kit.
#pragma once

#include <string>

namespace tq {

/// Shows the printable picture file and prints it with the caption.
void print_picture(const std::string& picture_file, const std::string& caption);

} // namespace tq
