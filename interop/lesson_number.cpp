// Lesson numbers on the tools' command lines.
#include "interop/lesson_number.h"

namespace tq::interop {

std::optional<int> lesson_number_argument(std::string_view text) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace tq::interop
