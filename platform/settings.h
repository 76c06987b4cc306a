// Settings of the installation: "tq.cfg" in the course directory, `key = value` lines,
// `#` comments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq {

class file_system;

/// The value of a setting, spaces around it removed; nullopt when unset or no file.
std::optional<std::string> read_setting(file_system& files, std::string_view key);

/// Sets a setting, keeping every other line of the file; creates the file when missing. The
/// read and the rewrite hold the course folder lock; false when the lock could not be had or
/// the file could not be written.
bool write_setting(file_system& files, std::string_view key, std::string_view value);

/// The user id owning "tq.cfg" in the course directory; nullopt when there is no such file.
std::optional<unsigned> settings_owner(file_system& files);

} // namespace tq
