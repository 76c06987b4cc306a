// The machine services for the exchange tools, which read and write a course folder from the
// command line with no screen manager around them.
#pragma once

#include <filesystem>

namespace tq::interop {

/// Installs the file service of the course folder, the system clock, a fixed generator, a
/// standalone device and a console that drops the screen commands the course readers send
/// (the wait notice of a catalogue rebuild) and has no keys to read.
void install_tool_services(const std::filesystem::path& course_folder);

} // namespace tq::interop
