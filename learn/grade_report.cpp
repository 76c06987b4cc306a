// The one-page grade report of a subject, written byte for byte to the printer device.
#include <cstdio>
#include <string>

#include "common/device_routines.h"
#include "common/run_state.h"
#include "learn/score_viewer.h"
#include "learn/subject_totals.h"
#include "platform/machine.h"

namespace tq {

namespace {

// Printer lines end in LF CR.
constexpr std::string_view line_end = "\n\r";

// Text wider than the column is returned whole, not cut. The size test also keeps the unsigned
// subtraction from wrapping round to a huge count of spaces.
std::string right_aligned(std::string_view text, std::size_t width) {
    return text.size() >= width ? std::string(text)
                                : std::string(width - text.size(), ' ') + std::string(text);
}

std::string right_aligned(int value) { return right_aligned(std::to_string(value), 3); }

} // namespace

// Gathers the totals, builds the whole page in memory and sends it in a single write. When the
// printer is not ready it returns without a message, before any totals are gathered.
void print_grade_report(std::string_view subject, std::string_view prefix) {
    if (!printer_ready()) return;
    const subject_totals totals = gather_subject_totals(prefix);
    const calendar_date date = time_source().today();
    // line_end is a view, which + does not join to a string, hence this copy.
    const std::string end(line_end);

    // The first line end has already returned the carriage, so bare line feeds are enough for the
    // empty lines.
    std::string page = end + "\n\n\n\n";
    page += std::string(30, ' ') + "TQ GRADE REPORT" + end;
    page += std::string(32, ' ') + std::to_string(date.month) + "-" + std::to_string(date.day) +
            "-" + std::to_string(date.year) + end + "\n";
    page += "           Name:  " + run().current_user + end;
    page += "        Subject:  " + std::string(subject) + end + "\n";
    page += "        Lesson / Highscore" + end + end;
    for (const auto& record : totals.records)
        page += std::string(10, ' ') + right_aligned(record.lesson, 3) + "  /  " +
                right_aligned(record.high_score, 3) + end;
    page += end;
    page += "         Completed Lessons:  " + right_aligned(totals.completed()) + end;
    page += "        Total # in Subject:  " + right_aligned(totals.lesson_files) + end;
    page += "         Percent Completed:  " + right_aligned(totals.percent_completed()) + "%" + end;
    page += "             Average Score:  " + right_aligned(totals.average_score()) + end + "\n\n";
    // These two figures are not padded to three places like those above, so their width varies.
    page += "            Puzzles Solved:  " + std::to_string(totals.puzzles_solved) + end;
    page += "             Total Bonus $:  " + std::to_string(totals.bonus_sum) + end;
    // The form feed ends the page, so the next print starts on a new sheet.
    page += "\f";

    // The job object lives until the function returns, so the write falls within its lifetime.
    print_job job(prn());
    prn().write(page);
}

} // namespace tq
