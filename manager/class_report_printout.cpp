// The class report printout: the report of a lesson's scored tests as a table in pages, with
// bars of block characters for the score distribution and each item's facility.
#include <algorithm>
#include <string>
#include <vector>

#include "common/channel.h"
#include "common/device_routines.h"
#include "data/class_report.h"
#include "manager/printout_text.h"
#include "manager/printouts.h"
#include "text/numbers.h"

namespace tq {

namespace {

constexpr int header_line_ends = 3;
constexpr int page_lines = 56;

} // namespace

void print_class_report(const std::string& subject_name, const std::string& prefix,
                        const std::string& lesson_file) {
    if (!printer_ready()) return;
    const auto dot = lesson_file.rfind('.');
    const int lesson = decimal_value(dot == std::string::npos ? "" : lesson_file.substr(dot + 1));
    open_printing_notice(false);
    std::string out;
    add_line_ends(out, header_line_ends);
    add_line(out, "  " + subject_name, 2);
    const std::vector<std::string> lines = class_report_lines(read_class_report(prefix, lesson));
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
    print_out(out);
    send_command("CLOSE");
}

} // namespace tq
