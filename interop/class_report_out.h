// The class report of a lesson for tqexport: the text table or CSV, in UTF-8.
#pragma once

#include <string>

#include "data/class_report.h"

namespace tq::interop {

/// The report's text table, each line ended by LF.
std::string class_report_text(const class_report& report);

/// The report as CSV (RFC 4180): a header row, then one "score" row for each score from 100
/// down to 0 (the score and its tests) and one "item" row for each item asked (its number,
/// question, type, asked, right, facility, discrimination, how many chose A to D, and for a
/// typed item its most common wrong answers as "answer (count)" joined by "; ").
std::string class_report_csv(const class_report& report);

} // namespace tq::interop
