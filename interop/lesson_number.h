// The lesson number a tool is given on its command line.
#pragma once

#include <optional>
#include <string_view>

namespace tq::interop {

/// The number of one or two digits, 0 to 99: the lessons a subject's catalogue lists and the
/// programs open. nullopt for anything else.
std::optional<int> lesson_number_argument(std::string_view text);

} // namespace tq::interop
