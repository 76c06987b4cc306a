// The class report printout: the report of a lesson's scored tests as a table in pages, with
// bars of block characters for the score distribution and each item's facility; on a
// document printer charts of both go before it.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/dialogs.h"
#include "data/class_report.h"
#include "manager/printout_text.h"
#include "manager/printouts.h"
#include "platform/machine.h"
#include "printkit/kit.h"
#include "text/numbers.h"

namespace tq {

namespace {

constexpr int header_line_ends = 3;
constexpr int page_lines = 56;

// The report's figures as a document printer draws them: the tests of each score, and each
// item's facility beside its discrimination index.
std::array<printkit::bar_chart, 2> report_charts(const class_report& report) {
    printkit::bar_chart scores{"Score distribution: the tests of each score", 0, {}};
    for (int s = 100; s >= 0; s -= 10) {
        const int n = report.score_counts[static_cast<std::size_t>(s / 10)];
        scores.full = std::max(scores.full, static_cast<double>(n));
        scores.bars.push_back({std::to_string(s), static_cast<double>(n),
                               std::to_string(n) + (n == 1 ? " test" : " tests")});
    }
    printkit::bar_chart items{"Items: the share answered right (facility), and D (discrimination)", 1, {}};
    for (const item_report& item : report.items)
        items.bars.push_back({"Item " + std::to_string(item.item), item.facility,
                              index_text(item.facility) + "  D " + index_text(item.discrimination)});
    return {scores, items};
}

// The charts on a page of their own, under the report's heading.
void print_charts(const std::string& subject_name, const class_report& report,
                  const std::vector<std::string>& lines) {
    printkit::printer_kit& k = printkit::kit();
    k.load_definition(0);
    k.open_printer("LPT1");
    k.print_text(subject_name, 0, 255);
    k.print_text("", 0, 255);
    for (std::size_t i = 0; i < 2 && i < lines.size(); ++i) k.print_text(lines[i], 0, 255);
    for (const printkit::bar_chart& chart : report_charts(report)) {
        k.print_text("", 0, 255);
        k.print_chart(chart);
    }
    k.send_sequence(10);
    k.close_printer();
}

// The report as a table in pages.
std::string report_table(const std::string& subject_name, const std::vector<std::string>& lines) {
    std::string out;
    add_line_ends(out, header_line_ends);
    add_line(out, "  " + subject_name, 2);
    int page = 1, used = 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A blank line begins a block (the scores, an item): one that does not fit on the
        // rest of the page begins the next page instead.
        if (lines[i].empty()) {
            const auto next_blank = std::find(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end(), "");
            const int block = static_cast<int>(next_blank - lines.begin() - static_cast<std::ptrdiff_t>(i));
            if (used + block <= page_lines) {
                add_line(out, "");
                ++used;
                continue;
            }
            out += form_feed;
            add_line_ends(out, header_line_ends);
            add_line(out, "  " + subject_name + ", class report, page " + std::to_string(++page), 2);
            used = 2;
            continue;
        }
        add_line(out, "  " + lines[i]);
        ++used;
    }
    out += form_feed;
    return out;
}

} // namespace

void print_class_report(const std::string& subject_name, const std::string& prefix,
                        const std::string& lesson_file) {
    if (!printer_ready()) return;
    const auto dot = lesson_file.rfind('.');
    const int lesson = decimal_value(dot == std::string::npos ? "" : lesson_file.substr(dot + 1));
    const class_report report = read_class_report(prefix, lesson);
    if (report.tests == 0) {
        message_box("NO TESTS", "No test of lesson " + std::to_string(lesson) +
                                    " has been scored yet, so there is nothing to report.");
        return;
    }
    open_printing_notice(false);
    const std::vector<std::string> lines = class_report_lines(report);
    {
        // On a document printer (the printout is then bound into one document) the charts
        // come first, then the table.
        const whole_printout whole(prn());
        if (printkit::printout_bound()) print_charts(subject_name, report, lines);
        print_out(report_table(subject_name, lines));
    }
    send_command("CLOSE");
}

} // namespace tq
