// Start of both programs: the command line into the run state, the real services installed.
#include "common/program_start.h"

#include "common/run_state.h"
#include "platform/machine.h"

namespace tq {

void start_program(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool cga = !arguments.empty() && arguments[0] == "6";
    install(real_machine(argc, argv, cga));
    run().cga_display = cga;
    run().arguments = std::move(arguments);
}

} // namespace tq
