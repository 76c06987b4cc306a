// The dates of score records in ISO form: the forms taken, and every near miss left as it is.
#include <gtest/gtest.h>

#include <string>

#include "interop/score_date.h"

namespace tq::interop {
namespace {

TEST(iso_date, the_dates_taken) {
    const struct {
        const char* date;
        const char* iso;
    } cases[] = {
        {"11/2/1999", "1999-11-02"},  {"1/5/2031", "2031-01-05"},   {"01/05/2031", "2031-01-05"},
        {"12/31/1999", "1999-12-31"}, {"9/09/0000", "0000-09-09"},  {"2/30/1999", "1999-02-30"},
        {"10/1/9999", "9999-10-01"},
    };
    for (const auto& c : cases) EXPECT_EQ(iso_date(c.date), c.iso) << c.date;
}

TEST(iso_date, anything_else_is_given_back_as_it_is) {
    using namespace std::string_literals;
    const std::string dates[] = {
        "", "0/5/1999", "13/5/1999", "1/0/1999", "1/32/1999", "00/05/1999", "123/5/1999",
        "1/123/1999", "1/5/99", "1/5/19999", "1//1999", "/5/1999", "1/5/", "1/5", "1-5-1999",
        "1999-01-05", " 1/5/1999", "1/5/1999 ", "1/5/1999/", "+1/5/1999", "1/5/199x", "a/b/cdef",
        "\xd9\xa1/5/1999"s, "1/5/1999\0"s};
    for (const std::string& date : dates) EXPECT_EQ(iso_date(date), date) << date;
}

} // namespace
} // namespace tq::interop
