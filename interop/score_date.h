// The dates of score records ("M/D/YYYY", as the programs write them) in ISO form.
#pragma once

#include <string>
#include <string_view>

namespace tq::interop {

/// "11/2/1999" as "1999-11-02": a month of one or two digits from 1 to 12, a day of one or two
/// digits from 1 to 31, a year of four digits, nothing around them. Any other text (a date of
/// another form, a month or day out of range, an empty field) is given back as it is.
std::string iso_date(std::string_view date);

} // namespace tq::interop
