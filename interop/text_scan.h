// Small text helpers the question readers share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tq::interop {

/// The text without white space at either end.
std::string_view trim(std::string_view text);

/// Runs of white space (line breaks included) as one space, none at either end.
std::string single_spaced(std::string_view text);

/// The lines of a file, line ends (LF or CR LF) removed, a UTF-8 byte order mark dropped.
std::vector<std::string_view> split_lines(std::string_view text);

} // namespace tq::interop
