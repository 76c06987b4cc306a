// TQ_DATE parsing and the 15-bit generator.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/random.h"

namespace tq {
namespace {

// Runs the date parser over good and bad strings, then checks that the clock follows TQ_DATE when
// it parses and falls back to the real date when it does not. The generator tests compare
// make_random with a known sequence, and next_random with the same formula worked out on a state
// that the caller holds. The environment belongs to the whole process, so the clock test unsets
// its variable again.
TEST(parse_date, cases) {
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 has one.
    // "+026-12-21" has the right length and dashes, so the sign in a digit's place is what must
    // refuse it.
    struct {
        const char* text;
        bool valid;
        int year, month, day;
    } cases[] = {
        {"2026-12-21", true, 2026, 12, 21}, {"2024-02-29", true, 2024, 2, 29},
        {"2000-02-29", true, 2000, 2, 29},  {"1900-02-29", false, 0, 0, 0},
        {"2023-02-29", false, 0, 0, 0},     {"2026-13-01", false, 0, 0, 0},
        {"2026-00-10", false, 0, 0, 0},     {"2026-04-31", false, 0, 0, 0},
        {"2026-4-1", false, 0, 0, 0},       {"21/12/2026", false, 0, 0, 0},
        {"2026-12-21x", false, 0, 0, 0},    {"", false, 0, 0, 0},
        {"+026-12-21", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto d = parse_date(c.text);
        ASSERT_EQ(d.has_value(), c.valid) << c.text;
        if (d) {
            EXPECT_EQ(d->year, c.year);
            EXPECT_EQ(d->month, c.month);
            EXPECT_EQ(d->day, c.day);
        }
    }
}

TEST(system_clock, tq_date_fixes_today_and_a_bad_one_is_ignored) {
    auto c = make_system_clock();
    ::setenv("TQ_DATE", "1999-07-04", 1);
    const calendar_date d = c->today();
    EXPECT_EQ(d.year, 1999);
    EXPECT_EQ(d.month, 7);
    EXPECT_EQ(d.day, 4);
    ::setenv("TQ_DATE", "garbage", 1);
    // The clock was made before either setenv, so today() has to look at the variable on each
    // call.
    EXPECT_GE(c->today().year, 2024);
    ::unsetenv("TQ_DATE");
    const long s = c->seconds_of_day();
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 86400);
}

TEST(random, follows_the_linear_congruential_sequence) {
    // The classic sequence of this generator from seed 1.
    auto r = make_random(1);
    for (int expected : {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419})
        EXPECT_EQ(r->next(), expected);
    r->seed(1);
    EXPECT_EQ(r->next(), 16838);
    // All ones is -1 modulo 2^32, so the next state is 12345 - 1103515245, which wraps to
    // 3191464396. Shifted right by 16 that is 48697, and its low 15 bits give 15929.
    std::uint32_t state = 0xFFFFFFFFu; // wraps modulo 2^32
    const int v = next_random(state);
    EXPECT_EQ(state, 0xFFFFFFFFu * 1103515245u + 12345u);
    EXPECT_EQ(v, static_cast<int>((state >> 16) & 0x7FFF));
}

TEST(random, results_stay_within_15_bits) {
    auto r = make_random(987654321u);
    for (int i = 0; i < 100000; ++i) {
        const int v = r->next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST(random, a_fixed_generator_ignores_seeding) {
    auto fixed = make_fixed_random(42);
    auto plain = make_random(42);
    // Had the seed 999 been taken, the five values would part from those of the plain generator
    // started at 42.
    fixed->seed(999);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fixed->next(), plain->next());
}

} // namespace
} // namespace tq
