// Time: today's date, the time of day for the random seed, and waits.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace tq {

struct calendar_date {
    int year = 0, month = 0, day = 0;
};

class clock {
public:
    virtual ~clock() = default;
    /// The system date, or TQ_DATE (YYYY-MM-DD) when set.
    virtual calendar_date today() = 0;
    /// Seconds since midnight, local time.
    virtual long seconds_of_day() = 0;
    /// Waits this many milliseconds (tests replace it with one that only records).
    virtual void sleep_ms(int ms) = 0;
};

/// The system clock; today() answers TQ_DATE when it holds a valid YYYY-MM-DD date.
std::unique_ptr<clock> make_system_clock();

/// A YYYY-MM-DD date, or nullopt when the text is not one (month 1-12, day of that month).
std::optional<calendar_date> parse_date(std::string_view text);

} // namespace tq
