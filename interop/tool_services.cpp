// A quiet machine for the command-line tools.
#include "interop/tool_services.h"

#include "platform/machine.h"

namespace tq::interop {

namespace {

// Installs services for running without a user at a screen: real files and clock, and a console
// that discards output. The console reports a key as waiting, so code that polls goes on to
// read_byte, which throws input_closed instead of blocking.
class quiet_console : public console {
public:
    void write(std::string_view) override {}
    int read_byte() override { throw input_closed{}; }
    bool key_waiting(int) override { return true; }
};

} // namespace

void install_tool_services(const std::filesystem::path& course_folder) {
    machine m;
    m.console_service = std::make_unique<quiet_console>();
    m.file_service = make_disk_files(course_folder);
    m.clock_service = make_system_clock();
    m.random_service = make_fixed_random(1);
    m.device_service = make_standalone_device(false);
    install(std::move(m));
}

} // namespace tq::interop
