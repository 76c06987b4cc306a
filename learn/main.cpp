// tqlearn: the student program; `tqlearn --set-supervisor-password` sets the supervisor's
// password, `tqlearn --new-course DIR` makes a course folder instead.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "common/program_start.h"
#include "common/run_state.h"
#include "learn/new_course.h"
#include "learn/set_supervisor_password.h"
#include "learn/title_screen.h"
#include "platform/child_text_setter.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/self_host.h"
#include "platform/shared_files.h"

namespace {

// Sorts the command line into three kinds of run. Common options are answered first, then the two
// setup actions, which work on files, write to standard output and return their own exit status.
// Anything else goes on to the interactive program: the screen manager first, then the program's
// set-up, then the title screen until it returns.
constexpr const char* help =
    "usage: tqlearn [6]\n"
    "       tqlearn --new-course DIR\n"
    "       tqlearn --set-supervisor-password [--reset]\n"
    "\n"
    "The student program of the TQ courseware. Run it in a course folder (the current\n"
    "directory): the title screen, the login, lessons, tests and scores; the supervisor's\n"
    "menu starts the manager, tqman. From a terminal it runs itself under tqscreen.\n"
    "\n"
    "  6                          the two-colour CGA display instead of EGA\n"
    "  --new-course DIR           make DIR a new course folder and say what to do next\n"
    "  --set-supervisor-password  ask for the supervisor password (twice) and store its\n"
    "                             hash in tq.cfg of the current directory; a password\n"
    "                             already set is asked for first\n"
    "  --reset                    with it: no current password asked (the owner of\n"
    "                             tq.cfg or root only)\n"
    "  --help                     this text\n"
    "  --version                  the version\n"
    "\n"
    "See tqlearn(1).\n";

// The flag is true for the one option here that is followed by an argument, the DIR that main
// reads from argv[2].
constexpr tq::command_option options[] = {
    {tq::set_password_option, false},
    {tq::new_course_option, true},
    {tq::reset_option, false},
};

} // namespace

int main(int argc, char** argv) {
    // A value here means the command line is already dealt with, and it becomes the exit status;
    // without one the program goes on.
    if (auto status = tq::answer_common_options(argc, argv, "tqlearn", help, options))
        return *status;
    if (argc > 1 && argv[1] == tq::set_password_option) {
        const bool reset = argc > 2 && argv[2] == tq::reset_option;
        // The limit depends on the second word: with "--reset" argc may be 3, without it 2. So
        // "--set-supervisor-password x" has argc 3 against a limit of 2 and is refused.
        if (argc > (reset ? 3 : 2))
            return tq::refuse_command_line("tqlearn", std::string(tq::set_password_option) +
                                                          " takes only " +
                                                          std::string(tq::reset_option));
        auto files = tq::make_disk_files(std::filesystem::current_path());
        return tq::set_supervisor_password(*files, 0, std::cout,
                                           {reset, static_cast<unsigned>(::geteuid())});
    }
    if (argc > 2 && argv[1] == tq::new_course_option) {
        // The shipped files are looked up from the program's own directory, not the current one,
        // so a course can be made from anywhere. The object is only lent to make_new_course and
        // lives until it returns.
        auto shipped = tq::make_disk_files(
            tq::shared_files_directory(tq::program_directory(argv[0])));
        return tq::make_new_course(argv[2], shipped.get(), std::cout);
    }
    // This must stay below the setup options, which talk to the plain terminal and need no screen.
    tq::run_under_screen_manager(argc, argv);
    // Both the set-up and the title screen lie inside the try, so losing the input during either
    // ends with status 2 instead of an uncaught exception.
    try {
        // Text printouts are set for the installed printer by tqprinter beside this program,
        // so that the student program loads none of the printer kit's document libraries.
        tq::set_up_program(argc, argv,
                           tq::make_child_text_setter(tq::program_directory(argv[0]) + "/tqprinter"));
        tq::run_title_screen(tq::run().arguments);
    } catch (const tq::input_closed&) {
        // The screen manager went away: nothing more can be shown.
        return 2;
    }
    return 0;
}
