// Lesson numbers on the tools' command lines.
#include "interop/lesson_number.h"

#include "text/numbers.h"

namespace tq::interop {

std::optional<int> lesson_number_argument(std::string_view text) {
    if (text.size() > 2) return std::nullopt;
    return digits_value(text);
}

} // namespace tq::interop
