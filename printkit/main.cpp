// tqprinter: installs the printer of a course folder in "BD.PDT", shows it, or prints a
// test page through the printer target.
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "printkit/driver.h"
#include "printkit/printer_definition.h"
#include "printkit/test_page.h"
#include "printkit/text_pages.h"

namespace {

using namespace tq::printkit;

// Runs one of several modes on the course folder, which is the current directory: set text from
// standard input, list the drivers, show the installed printer, print a test page, or change the
// definition. Changing starts from the installed definition and goes through questions when there
// are no arguments, or through pairs of option and value. Both routes pass each value to
// set_option(), and the file is written only once all values have been accepted, so a refused one
// leaves the installed printer as it was.
constexpr const char* usage =
    "usage: tqprinter                  choose the printer, asking\n"
    "       tqprinter [--driver NAME] [--colour LETTER] [--paper A4|Letter] [--resolution DPI]\n"
    "                                  sets these, keeping the rest of the installed printer\n"
    "       tqprinter --list           the drivers\n"
    "       tqprinter --show           the installed printer\n"
    "       tqprinter --test           prints a test page on the printer target\n"
    "       tqprinter --set-text       sets the text printout on standard input for the\n"
    "                                  installed printer: its file extension on the first\n"
    "                                  line of standard output, then the document\n"
    "       tqprinter --help | --version\n"
    "Run it in the course folder; it writes BD.PDT there. See tqprinter(1).\n";

// Both spellings of colour are taken; main() folds them into the one key "colour".
constexpr tq::command_option options[] = {
    {"--driver", true}, {"--colour", true}, {"--color", true}, {"--paper", true},
    {"--resolution", true}, {"--list", false}, {"--show", false}, {"--test", false},
    {"--set-text", false}};

// Counts from 1 in table order; ask_definition() turns a typed digit back into a table index, so
// the two must agree.
void list_drivers(std::ostream& out) {
    int number = 0;
    for (const driver_info& d : drivers()) out << "  " << ++number << "  " << d.name << ": " << d.description << "\n";
}

// Sets one option from its text; false with a message when it does not fit.
bool set_option(printer_definition& d, const std::string& key, const std::string& value) {
    // An empty string means the value was accepted; otherwise the text is the complaint, kept off
    // standard output.
    const std::string error = set_definition_value(d, key, value);
    if (!error.empty()) std::cerr << "tqprinter: " << error << "\n";
    return error.empty();
}

// Asks one question; Enter keeps the answer shown in brackets.
std::string ask(const std::string& question, const std::string& answer) {
    std::cout << question << " [" << answer << "]: " << std::flush;
    std::string line;
    // End of input answers like Enter, but leaves std::cin failed, which the loops in
    // ask_definition() test after a refused answer.
    if (!std::getline(std::cin, line)) return answer;
    const auto first = line.find_first_not_of(" \t\r");
    // Cuts blanks and a carriage return at both ends: " A4\r" has first 1 and last 2, so two
    // characters are kept.
    return first == std::string::npos ? answer : line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

bool ask_definition(printer_definition& d) {
    std::cout << "Printer drivers:\n";
    list_drivers(std::cout);
    for (;;) {
        std::string name = ask("Driver (name or number)", d.driver);
        // One digit within the table is a number: "3" becomes index 2, "pcl". Anything else, "6"
        // included, goes on as a name for set_option() to judge.
        if (name.size() == 1 && name[0] >= '1' && name[0] <= '0' + static_cast<int>(drivers().size()))
            name = std::string(drivers()[static_cast<std::size_t>(name[0] - '1')].name);
        if (set_option(d, "driver", name)) break;
        // With no more input the same refused answer would come back forever. The test follows
        // set_option(), so an accepted default still counts at end of input.
        if (!std::cin) return false;
    }
    while (!set_option(d, "colour", ask("Colour letter (G, K, M, Y; R for none)", std::string(1, d.colour))))
        if (!std::cin) return false;
    while (!set_option(d, "paper", ask("Paper (A4 or Letter)", d.paper == paper_size::a4 ? "A4" : "Letter")))
        if (!std::cin) return false;
    // Asked last because it depends on the driver just chosen; for the others the definition's
    // resolution is not asked about.
    if (d.driver == "pcl")
        while (!set_option(d, "resolution", ask("Resolution (75, 100, 150, 200, 300, 600)", std::to_string(resolution_of(d)))))
            if (!std::cin) return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // A status here means the run is already answered, and it becomes the exit code.
    if (auto status = tq::answer_common_options(argc, argv, "tqprinter", usage, options))
        return *status;
    std::vector<std::string> args(argv + 1, argv + argc);
    tq::machine m;
    m.file_service = tq::make_disk_files(std::filesystem::current_path());
    // The two branches that move m into tq::install() use neither m nor this reference afterwards;
    // keep it so when adding code there.
    auto& files = *m.file_service;

    // A mode counts only as the sole argument. Beside other options it falls through to the loop
    // over pairs, which refuses it where an option is expected.
    if (args.size() == 1 && args[0] == "--set-text") {
        // For the student program, which does not load the document libraries itself.
        std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        // The setter is handed only the text, so the machine has to be in place before it runs.
        tq::install(std::move(m));
        const tq::typeset_job job = installed_text_setter{}.set(text);
        std::cout << job.extension << '\n' << job.bytes << std::flush;
        // The flush above makes a failed write show in the stream state before it is turned into
        // the exit code.
        return std::cout ? 0 : 1;
    }
    if (args.size() == 1 && args[0] == "--list") {
        list_drivers(std::cout);
        return 0;
    }
    // The other ways of running start from the installed printer; the two above read it
    // themselves or not at all.
    printer_definition d = installed_printer(files);
    if (args.size() == 1 && args[0] == "--show") {
        if (!files.exists(definition_file)) std::cout << "# No " << definition_file << ": the default printer.\n";
        std::cout << format_printer_definition(d);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--test") {
        // Ignored settings are only reported; the test page still goes to the target that remains.
        for (const std::string& reason : tq::find_setting(files, tq::printer_setting).ignored)
            std::cerr << "tqprinter: " << reason << "\n";
        std::string notice;
        // The callback keeps a reference to notice, which is therefore declared first and must
        // outlive the printer service.
        m.printer_service = tq::make_printer(tq::printer_target(files), files.directory(),
                                             {nullptr, [&notice](const std::string& text) { notice = text; }});
        // Checked before anything is installed or printed, while m still owns the service.
        if (!m.printer_service->ready()) {
            std::cerr << "tqprinter: the printer target " << tq::printer_target(files) << " cannot be written\n";
            return 1;
        }
        tq::install(std::move(m));
        print_test_page();
        tq::services().printer_service.reset(); // ends the job, which sets the notice
        std::cout << notice << "\n";
        // The exit code hangs on the wording of the notice: one that does not begin with "Printed"
        // counts as failure.
        return notice.starts_with("Printed") ? 0 : 1;
    }
    if (args.empty()) {
        if (!ask_definition(d)) return 1;
    } else {
        // Steps over pairs: "--driver pcl --resolution 300" is read at 0 and 2. If an option is
        // repeated, the later value is applied last.
        for (std::size_t i = 0; i < args.size(); i += 2) {
            const std::string& option = args[i];
            const std::string key = option == "--driver" ? "driver" : option == "--colour" || option == "--color" ? "colour"
                                    : option == "--paper" ? "paper" : option == "--resolution" ? "resolution" : "";
            // Tests for a missing value before args[i + 1] is read below; an unknown option is
            // reported first, even when it stands last.
            if (key.empty() || i + 1 >= args.size())
                return tq::refuse_command_line("tqprinter", key.empty() ? "cannot take " + option + " here"
                                                                      : option + " needs a value");
            // Only the copy in memory has changed so far, so leaving here keeps the file
            // untouched.
            if (!set_option(d, key, args[i + 1])) return tq::usage_status;
        }
    }
    if (!files.replace(definition_file, format_printer_definition(d))) {
        std::cerr << "tqprinter: cannot write " << definition_file << " in " << files.directory() << "\n";
        return 1;
    }
    std::cout << "Installed in " << definition_file << ":\n" << format_printer_definition(d);
    return 0;
}
