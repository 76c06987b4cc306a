// tqimport: a GIFT or Aiken question file as a lesson of a subject in a course folder.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "interop/import_lesson.h"
#include "interop/lesson_number.h"
#include "interop/tool_services.h"
#include "platform/command_line.h"

namespace {

// Turns a command line into one import_request, reads the whole question file into memory and
// hands both to import_questions, whose result is the exit status. A command line main cannot
// accept goes back through refuse_command_line before the question file is opened or the course
// services are installed. Options and FILE may come in any order, and a repeated option overwrites
// its earlier value.
constexpr const char* help =
    "usage: tqimport --subject PREFIX [OPTION...] FILE\n"
    "\n"
    "Writes the questions of FILE, a GIFT or Aiken question file in UTF-8, as a lesson of\n"
    "the subject PREFIX in the course folder (the current directory). Multiple choice (one\n"
    "right answer, up to three wrong ones with their feedback), short answer (up to four\n"
    "accepted answers, letter case ignored) and true/false questions become lesson items,\n"
    "asked in practice and test. Every question a lesson cannot hold (more choices, matching,\n"
    "numeric ranges, essays, partial credit, more than 30 questions, texts that are too\n"
    "long) is named on standard error with its line. A lesson needs at least 10 questions.\n"
    "\n"
    "  --subject PREFIX     the subject, by its prefix in the subject list\n"
    "  --lesson N           the lesson number (default: one above the highest)\n"
    "  --replace            replace lesson N when it exists\n"
    "  --title TEXT         the lesson title, up to 34 characters (default: the file's\n"
    "                       category, else its name)\n"
    "  --description TEXT   up to 64 characters (default: \"Questions from FILE\")\n"
    "  --format gift|aiken  the file's format (default: Aiken when it has ANSWER: lines\n"
    "                       and no braces)\n"
    "  --course DIR         the course folder (default: the current directory)\n"
    "  --check              only report what would be imported\n"
    "  --help               this text\n"
    "  --version            the version\n"
    "\n"
    "Exit status: 0 when the lesson was written (or checked), 1 when nothing was written,\n"
    "64 for a command line it does not understand. See tqimport(1).\n";

// The flag marks an option that takes a value. It has to agree with the loop in main, where the
// options marked true call value() and the others do not.
constexpr tq::command_option options[] = {
    {"--subject", true},     {"--lesson", true}, {"--replace", false},
    {"--title", true},       {"--description", true}, {"--format", true},
    {"--course", true},      {"--check", false},
};

} // namespace

int main(int argc, char** argv) {
    // Comes before the loop, which has no branch for --help or --version and would take either as
    // FILE.
    if (auto status = tq::answer_common_options(argc, argv, "tqimport", help, options))
        return *status;
    tq::interop::import_request request;
    std::string course = ".", input;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i onto the option's value, so the loop's own ++i then passes it: in "--lesson 12
        // bank.txt" this returns "12" and the next turn reads "bank.txt". An argument must follow
        // the option.
        auto value = [&] { return std::string(argv[++i]); };
        if (a == "--subject") request.subject = value();
        else if (a == "--lesson") {
            // More than two characters are refused by length alone, so "100" and "007" both end
            // here.
            const auto number = tq::interop::lesson_number_argument(value());
            if (!number)
                return tq::refuse_command_line("tqimport", "--lesson needs a number from 0 to 99");
            request.lesson = *number;
        } else if (a == "--replace") request.replace = true;
        else if (a == "--title") request.title = value();
        else if (a == "--description") request.description = value();
        else if (a == "--format") {
            // Compared exactly: "GIFT" in capitals is refused.
            const std::string f = value();
            if (f == "gift") request.format = tq::interop::bank_format::gift;
            else if (f == "aiken") request.format = tq::interop::bank_format::aiken;
            else return tq::refuse_command_line("tqimport", "--format is gift or aiken");
        } else if (a == "--course") course = value();
        else if (a == "--check") request.check_only = true;
        else if (!input.empty()) return tq::refuse_command_line("tqimport", "one FILE at a time");
        else input = a;
    }
    // An empty value, as in --subject "", counts as a missing one.
    if (request.subject.empty()) return tq::refuse_command_line("tqimport", "needs --subject PREFIX");
    if (input.empty()) return tq::refuse_command_line("tqimport", "needs a question FILE");
    // A relative FILE is looked up from the current directory, not from --course. Binary mode
    // leaves line ends as the file has them.
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << "tqimport: cannot read " << input << "\n";
        return 1;
    }
    // With parentheses instead of braces this would declare a function. An empty file gives an
    // empty text, which is still passed on.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    request.file_name = input;
    // Waits until the loop is done, since --course may be the last argument.
    tq::interop::install_tool_services(course);
    return tq::interop::import_questions(text, request, std::cout, std::cerr);
}
