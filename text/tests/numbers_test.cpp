// The strict and the lenient reading of decimal numbers.
#include <gtest/gtest.h>

#include <optional>

#include "text/numbers.h"

namespace tq {
namespace {

// Runs one table through digits_value, with numbers on both sides of the int limit, and checks
// that decimal_value agrees wherever a number is expected.
TEST(digits_value, digits_only_within_int) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},           {"007", 7},          {"2147483647", 2147483647}, {"2147483648", std::nullopt},
        {"", std::nullopt}, {" 1", std::nullopt}, {"+1", std::nullopt},      {"-0", std::nullopt},
        {"1a", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(digits_value(c.text), c.value) << c.text;
        // Rejected texts are left out because the readers differ there: "1a" is nullopt to one and
        // 1 to the other.
        if (c.value) {
            EXPECT_EQ(decimal_value(c.text), *c.value) << "the lenient reading agrees";
        }
    }
}

} // namespace
} // namespace tq
