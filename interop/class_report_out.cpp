// The class report as UTF-8 text or CSV.
#include "interop/class_report_out.h"

#include "interop/csv_table.h"
#include "interop/lesson_text.h"

namespace tq::interop {

// Turns a finished class report into a single UTF-8 string, as a text table or as CSV. Both ways
// pass the lesson's own strings through from_lesson_text, and neither keeps any state between
// calls.
std::string class_report_text(const class_report& report) {
    std::string text;
    for (const auto& line : class_report_lines(report)) text += from_lesson_text(line) + '\n';
    return text;
}

std::string class_report_csv(const class_report& report) {
    csv_table table;
    table.row({"row", "score", "tests", "item", "question", "type", "asked", "right", "facility",
               "discrimination", "chose A", "chose B", "chose C", "chose D", "wrong answers"});
    // Score s has its count at index s / 10, so 100 reads entry 10 and score_counts needs eleven
    // entries. Empty strings fill the row to the header's fifteen columns.
    for (int s = 100; s >= 0; s -= 10)
        table.row({"score", std::to_string(s),
                   std::to_string(report.score_counts[static_cast<std::size_t>(s / 10)]), "", "",
                   "", "", "", "", "", "", "", "", "", ""});
    for (const auto& item : report.items) {
        std::vector<std::string> row = {"item", "", "", std::to_string(item.item),
                                        from_lesson_text(item.question),
                                        item.typed ? "typed" : "choice", std::to_string(item.asked),
                                        std::to_string(item.right), index_text(item.facility),
                                        index_text(item.discrimination)};
        // A typed item has no choices to count, but its cells still go out empty so that the wrong
        // answers stay in the last column.
        for (const int n : item.chosen) row.push_back(item.typed ? "" : std::to_string(n));
        std::string wrong;
        for (const auto& w : item.common_wrong)
            wrong += (wrong.empty() ? "" : "; ") + from_lesson_text(w.answer) + " (" +
                     std::to_string(w.count) + ")";
        row.push_back(wrong);
        table.row(row);
    }
    return table.text();
}

} // namespace tq::interop
