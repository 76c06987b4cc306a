// tqman: the manager program, started by tqlearn for the supervisor with tqlearn's arguments.
// Started on its own it sets up the screen manager itself, and on a terminal it first runs
// itself under tqscreen, as tqlearn does.
#include "common/program_start.h"
#include "manager/manager_start.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/self_host.h"
#include "printkit/text_pages.h"

namespace {

constexpr const char* help =
    "usage: tqman [6]\n"
    "\n"
    "The manager program of the TQ courseware: students, subjects, lessons, study guides\n"
    "and printouts. tqlearn starts it from the supervisor's menu, in the course folder\n"
    "(the current directory), with its own arguments; it also runs on its own in a\n"
    "course folder.\n"
    "\n"
    "  6          the two-colour CGA display instead of EGA\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "See tqman(1).\n";

} // namespace

int main(int argc, char** argv) {
    if (auto status = tq::answer_common_options(argc, argv, "tqman", help)) return *status;
    tq::run_under_screen_manager(argc, argv);
    try {
        tq::set_up_program(argc, argv, std::make_shared<tq::printkit::installed_text_setter>());
        tq::run_manager_program(!tq::started_by_student_program());
    } catch (const tq::input_closed&) {
        // The screen manager went away: nothing more can be shown.
        return 2;
    }
    return 0;
}
