// Score record dates read by hand: three runs of ASCII digits between two slashes.
#include "interop/score_date.h"

namespace tq::interop {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number of the run of `min` to `max` digits at `at`, the run taken; -1 when there is none
// of that length.
int digits(std::string_view text, std::size_t& at, std::size_t min, std::size_t max) {
    std::size_t end = at;
    while (end < text.size() && end - at < max && is_digit(text[end])) ++end;
    if (end - at < min) return -1;
    int value = 0;
    for (; at < end; ++at) value = value * 10 + (text[at] - '0');
    return value;
}

bool slash(std::string_view text, std::size_t& at) {
    if (at >= text.size() || text[at] != '/') return false;
    ++at;
    return true;
}

} // namespace

std::string iso_date(std::string_view date) {
    std::size_t at = 0;
    const int month = digits(date, at, 1, 2);
    if (month < 0 || !slash(date, at)) return std::string(date);
    const int day = digits(date, at, 1, 2);
    if (day < 0 || !slash(date, at)) return std::string(date);
    const std::size_t year = at;
    if (digits(date, at, 4, 4) < 0 || at != date.size()) return std::string(date);
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::string(date);
    char iso[] = "YYYY-MM-DD";
    date.copy(iso, 4, year);
    iso[5] = static_cast<char>('0' + month / 10);
    iso[6] = static_cast<char>('0' + month % 10);
    iso[8] = static_cast<char>('0' + day / 10);
    iso[9] = static_cast<char>('0' + day % 10);
    return std::string(iso, 10);
}

} // namespace tq::interop
