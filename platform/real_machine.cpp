// The real services of a program: console, course directory, clock, generator, device,
// printer and child process.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/machine.h"
#include "platform/protocol.h"
#include "platform/shared_files.h"

namespace tq {

namespace {

// A whole number held by an environment variable, or -1 when unset or not one.
long environment_number(const char* name) {
    const char* text = std::getenv(name);
    if (!text) return -1;
    const std::string_view s(text);
    long value = -1;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc{} && end == s.data() + s.size() && value >= 0 ? value : -1;
}

std::unique_ptr<device> real_device(bool cga) {
    const long fd = environment_number(protocol::device_fd_variable);
    if (fd >= 0 && fd <= 1024 && ::fcntl(static_cast<int>(fd), F_GETFD) >= 0)
        return make_device_channel(static_cast<int>(fd));
    return make_standalone_device(cga);
}

} // namespace

void printout_notice(const std::string& text) { dev().notice(text); }

machine real_machine(int argc, char** argv, bool cga, std::shared_ptr<text_setter> setter) {
    // A screen manager that went away shows as a failed write, not as a fatal signal.
    ::signal(SIGPIPE, SIG_IGN);
    machine m;
    m.console_service = make_stdio_console();
    m.file_service = make_disk_files(std::filesystem::current_path());
    m.clock_service = make_system_clock();
    const long seed = environment_number("TQ_SEED");
    m.random_service = seed >= 0 ? make_fixed_random(static_cast<unsigned>(seed))
                                 : make_random(static_cast<unsigned>(
                                       m.clock_service->seconds_of_day()));
    m.device_service = real_device(cga);
    m.printer_service = make_printer(printer_target(*m.file_service), m.file_service->directory(),
                                     {std::move(setter), printout_notice, m.clock_service.get()});
    const std::string programs = program_directory(argc > 0 ? argv[0] : nullptr);
    m.process_service = make_process_runner(programs);
    m.shared_service = make_disk_files(shared_files_directory(programs));
    return m;
}

} // namespace tq
