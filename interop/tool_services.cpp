// A quiet machine for the command-line tools.
#include "interop/tool_services.h"

#include "platform/machine.h"

namespace tq::interop {

void install_tool_services(const std::filesystem::path& course_folder) {
    machine m;
    m.file_service = make_disk_files(course_folder);
    m.clock_service = make_system_clock();
    m.random_service = make_fixed_random(1);
    m.device_service = make_standalone_device(false);
    install(std::move(m));
}

} // namespace tq::interop
