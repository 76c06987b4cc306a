// Offering the picture of a lesson item or of a study guide for printing.
#pragma once

#include <string_view>

namespace tq {

/// For a picture named by `picture_line` (its text before the first "." is the base name):
/// when its screen picture (".CIC" on the CGA display, ".PIC" otherwise) exists, shows it in a
/// yes/no box with the title and, on yes, prints the printable picture (".CIB" or ".PIB")
/// with its own name as the caption. An empty base name offers nothing.
void offer_picture_print(std::string_view picture_line, std::string_view title);

} // namespace tq
