// Lesson numbers on the tools' command lines: one or two digits, as the catalogues list them.
#include <gtest/gtest.h>

#include <utility>

#include "interop/lesson_number.h"

namespace tq::interop {
namespace {

TEST(lesson_number_argument, takes_0_to_99_and_nothing_else) {
    for (const auto& [text, number] :
         {std::pair{"0", 0}, std::pair{"7", 7}, std::pair{"07", 7}, std::pair{"99", 99}})
        EXPECT_EQ(lesson_number_argument(text), number) << text;
    for (const char* text : {"100", "", "-1", "1a", " 1", "+5", "00099"})
        EXPECT_EQ(lesson_number_argument(text), std::nullopt) << text;
}

} // namespace
} // namespace tq::interop
