// The system clock, with the date fixed by TQ_DATE for reproducible runs.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>

#include "platform/clock.h"
#include "platform/console.h"

namespace tq {

namespace {

// Gives the local date, the seconds since midnight and a sleep, and turns YYYY-MM-DD text into a
// checked date. today() tries TQ_DATE through parse_date first and uses the real date when it is
// unset or not valid; seconds_of_day() ignores it.
bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : days[month - 1];
}

// The number must fill the whole text: "1x" stops at the x and fails. A minus sign is accepted
// here, so callers check the range.
bool parse_number(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

std::tm local_now() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    return t;
}

class system_clock : public clock {
public:
    calendar_date today() override {
        if (const char* fixed = std::getenv("TQ_DATE"))
            if (auto date = parse_date(fixed)) return *date;
        const std::tm t = local_now();
        return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
    }

    long seconds_of_day() override {
        const std::tm t = local_now();
        return t.tm_hour * 3600L + t.tm_min * 60L + t.tm_sec;
    }

    void sleep_ms(int ms) override {
        if (ms <= 0) return;
        flush_console_output(); // what the wait is for is shown meanwhile
        timespec wait{ms / 1000, (ms % 1000) * 1000000L};
        // nanosleep writes the time left back into wait, so an interrupted sleep resumes without
        // starting over.
        while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
        }
    }
};

} // namespace

std::optional<calendar_date> parse_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    calendar_date d;
    if (!parse_number(text.substr(0, 4), d.year) || !parse_number(text.substr(5, 2), d.month) ||
        !parse_number(text.substr(8, 2), d.day))
        return std::nullopt;
    // The month is checked before days_in_month uses it as an index. 2023-02-29 fails here,
    // 2024-02-29 passes.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > days_in_month(d.year, d.month))
        return std::nullopt;
    return d;
}

std::unique_ptr<clock> make_system_clock() { return std::make_unique<system_clock>(); }

} // namespace tq
