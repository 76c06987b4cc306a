// Time: today's date, the time of day for the random seed, and waits.
#pragma once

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

} // namespace tq
