// tqexport: a lesson of a course folder as GIFT, the course's scores as CSV, or the class
// report of a lesson.
#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>

#include "data/class_report.h"
#include "data/lesson_file.h"
#include "data/subjects.h"
#include "interop/class_report_out.h"
#include "interop/gift_writer.h"
#include "interop/lesson_number.h"
#include "interop/scores_csv.h"
#include "interop/tool_services.h"
#include "platform/command_line.h"
#include "platform/machine.h"
#include "text/text_case.h"

namespace {

constexpr const char* help =
    "usage: tqexport --gift PREFIX LESSON [--output FILE] [--course DIR]\n"
    "       tqexport --scores [--bom] [--output FILE] [--course DIR]\n"
    "       tqexport --report PREFIX LESSON [--format text|csv] [--output FILE] [--course DIR]\n"
    "\n"
    "Reads the course folder (the current directory) and writes, in UTF-8:\n"
    "\n"
    "  --gift PREFIX LESSON  lesson LESSON of the subject PREFIX as a GIFT question file\n"
    "  --scores              the scores of every student, subject and lesson as CSV (a\n"
    "                        header row, then: player, student, subject, prefix, lesson,\n"
    "                        lesson title, first date, first score, high score date, high\n"
    "                        score, tries, bonus; dates as YYYY-MM-DD; empty score fields\n"
    "                        for a lesson without a finished test)\n"
    "  --bom                 begin the scores with a UTF-8 byte-order mark, for Microsoft\n"
    "                        Excel, which otherwise reads them in another code page\n"
    "  --report PREFIX LESSON  the class report of lesson LESSON of the subject PREFIX from\n"
    "                        the response log tqanswer.log: tests, students, the scores, and\n"
    "                        for each item asked its facility and discrimination indices and\n"
    "                        the answers chosen; counts only, no names\n"
    "  --format text|csv     the report as an aligned text table (default) or as CSV\n"
    "  --output FILE         write to FILE instead of standard output\n"
    "  --course DIR          the course folder (default: the current directory)\n"
    "  --help                this text\n"
    "  --version             the version\n"
    "\n"
    "Exit status: 0 when written, 1 when the lesson or the output file cannot be opened,\n"
    "64 for a command line it does not understand. See tqexport(1).\n";

constexpr tq::command_option options[] = {
    {"--gift", true},   {"--scores", false}, {"--bom", false}, {"--report", true},
    {"--format", true}, {"--output", true},  {"--course", true}};

// Writes to FILE, or to standard output when there is none, what `write` gives; 0 when all of
// it was written, else 1 and a message (the file cannot be opened, the disk is full, the pipe
// is closed).
int write_output(const std::string& output, const std::function<bool(std::ostream&)>& write) {
    std::ofstream file;
    if (!output.empty()) file.open(output, std::ios::binary | std::ios::trunc);
    std::ostream& out = output.empty() ? static_cast<std::ostream&>(std::cout) : file;
    bool written = out && write(out) && out.flush();
    if (!output.empty()) {
        file.close();
        written = written && !file.fail();
    }
    if (written) return 0;
    std::cerr << "tqexport: cannot write " << (output.empty() ? "standard output" : output) << "\n";
    return 1;
}

// Says that the lesson is not in the course; where PREFIX is a subject's name instead, which
// prefix that subject has.
int no_lesson(const std::string& file, const std::string& prefix, std::string_view also) {
    std::cerr << "tqexport: no lesson " << file << " in " << tq::files().directory() << also;
    for (const auto& [name, subject_prefix] : tq::listed_subjects())
        if (tq::same_ignoring_case(name, prefix))
            std::cerr << " (" << name << " is a subject's name; its prefix is " << subject_prefix << ")";
    std::cerr << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (auto status = tq::answer_common_options(argc, argv, "tqexport", help, options))
        return *status;
    std::string course = ".", output, prefix, lesson, format = "text";
    bool gift = false, scores = false, report = false, bom = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--gift" || a == "--report") {
            (a == "--gift" ? gift : report) = true;
            prefix = argv[++i];
        } else if (a == "--scores") scores = true;
        else if (a == "--format") format = argv[++i];
        else if (a == "--bom") bom = true;
        else if (a == "--output") output = argv[++i];
        else if (a == "--course") course = argv[++i];
        else if ((gift || report) && lesson.empty()) lesson = a;
        else return tq::refuse_command_line("tqexport", "unexpected argument " + a);
    }
    if (gift + scores + report != 1)
        return tq::refuse_command_line("tqexport", "needs one of --gift, --scores and --report");
    const auto lesson_number = tq::interop::lesson_number_argument(lesson);
    if ((gift || report) && !lesson_number)
        return tq::refuse_command_line("tqexport",
                                       std::string(gift ? "--gift" : "--report") +
                                           " needs a PREFIX and a lesson number from 0 to 99");
    if (bom && !scores) return tq::refuse_command_line("tqexport", "--bom goes with --scores");
    if (format != "text" && format != "csv")
        return tq::refuse_command_line("tqexport", "--format is text or csv");
    // A closed pipe is a write that failed, to be reported, not a signal that ends the tool
    // without a word.
    std::signal(SIGPIPE, SIG_IGN);
    tq::interop::install_tool_services(course);
    if (scores) {
        return write_output(output, [bom](std::ostream& out) {
            // The byte-order mark is what tells Excel the file is UTF-8; other readers of CSV
            // take it as part of the first field, so it is written only when asked for.
            if (bom) out << "\xEF\xBB\xBF";
            return tq::interop::write_scores_csv(out);
        });
    }
    // A prefix typed in other letters than the subject list's is taken as the list has it, as
    // file names are found in any case.
    for (const auto& [name, subject_prefix] : tq::listed_subjects())
        if (tq::same_ignoring_case(subject_prefix, prefix)) prefix = subject_prefix;
    std::string text;
    if (gift) {
        const std::string file = tq::lesson_file_name(prefix, *lesson_number);
        const auto contents = tq::read_lesson_file(file);
        if (!contents) return no_lesson(file, prefix, "");
        text = tq::interop::write_gift(*contents, file);
    } else {
        const tq::class_report r = tq::read_class_report(prefix, *lesson_number);
        // A lesson that is gone still has the report of its tests; one with neither is a
        // mistyped argument, not an empty report.
        const std::string file = tq::lesson_file_name(prefix, *lesson_number);
        if (r.tests == 0 && !tq::read_lesson_file(file))
            return no_lesson(file, prefix, " and no test of it in " + std::string(tq::response_log_file));
        text = format == "csv" ? tq::interop::class_report_csv(r) : tq::interop::class_report_text(r);
    }
    return write_output(output,
                        [&text](std::ostream& out) { return static_cast<bool>(out << text); });
}
