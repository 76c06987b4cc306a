// The machine services for the exchange tools, which read and write a course folder from the
// command line with no screen manager around them.
#pragma once

#include <filesystem>

namespace tq::interop {

/// Installs the file service of the course folder, the system clock, a fixed generator and a
/// standalone device. There is no console: the course files send no screen command.
void install_tool_services(const std::filesystem::path& course_folder);

} // namespace tq::interop
