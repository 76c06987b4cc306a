// Settings of the installation: `key = value` lines, `#` comments, in "tq.cfg" of the course
// directory and in two places outside it that students cannot reach: the file named by
// TQ_CONFIG, and the course's own file under /etc/tq.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_trust.h"

namespace tq {

class file_system;

/// The settings file of a course folder, and the setting names the programs read.
inline constexpr std::string_view settings_file_name = "tq.cfg";
inline constexpr std::string_view printer_setting = "printer";
/// The supervisor's password hash.
inline constexpr std::string_view supervisor_setting = "supervisor";

/// Where settings are looked for, first to last: the file `config` (TQ_CONFIG), the course's
/// file below `system_root` (the course folder's real path under it, "/etc/tq/srv/course/tq.cfg"
/// for /srv/course), then "tq.cfg" of the course folder. A setting that runs a command or
/// holds the credential is taken only from a file that no account but `user` and root could
/// change or replace (who_else_may_change), every spelling of its name looked at.
struct settings_places {
    std::string config;
    std::string system_root = "/etc/tq";
    unsigned user = 0;
    path_lookup look = look_on_disk;
};

/// The places of this process: TQ_CONFIG, /etc/tq, the effective user id.
settings_places process_settings_places();

/// One settings file: its folder (absolute) and its name there.
struct settings_file {
    std::string folder;
    std::string name;
    std::string path() const { return folder + "/" + name; }
};

/// A setting as found: its value (spaces around it removed), or nullopt when no file sets it
/// in a way that may be taken; and, one sentence each, the files passed over and why ("The
/// printer setting of /srv/course/tq.cfg is ignored: /srv/course may be written by other
/// accounts (mode 2770).").
struct setting_found {
    std::optional<std::string> value;
    std::vector<std::string> ignored;
};

setting_found find_setting(file_system& files, std::string_view key,
                           const settings_places& places = process_settings_places());

/// The value of find_setting.
std::optional<std::string> read_setting(file_system& files, std::string_view key,
                                        const settings_places& places = process_settings_places());

/// Why settings of this course were passed over (the printer and the supervisor password),
/// one sentence each; empty when none were.
std::vector<std::string> ignored_settings(file_system& files,
                                          const settings_places& places = process_settings_places());

/// The course's file below the system settings folder: /etc/tq/srv/course/tq.cfg for the
/// course folder /srv/course.
settings_file system_settings_file(file_system& files, const settings_places& places);

/// Where the supervisor password is kept: the TQ_CONFIG file when set, else the course's file
/// under /etc/tq when its folder is there, else "tq.cfg" of the course folder.
settings_file credential_file(file_system& files, const settings_places& places);

/// Why a setting that must be trusted would not be, once written into this file by
/// `places.user`: a folder on its way that another account could change, or a file there
/// that others may write (a rewrite keeps its mode); empty when it would be trusted.
std::string unfit_for_credential(const settings_file& file, const settings_places& places);

/// The user id owning the settings file (any spelling of its name); nullopt when there is none.
std::optional<unsigned> settings_owner(const settings_file& file);

/// Sets a setting in the file `name` of the folder `files`, keeping every other line of the
/// file; creates the file when missing. The read and the rewrite hold that folder's lock;
/// false when the lock could not be had or the file could not be written.
bool write_setting(file_system& files, std::string_view key, std::string_view value,
                   std::string_view name = settings_file_name);

} // namespace tq
