// `tqlearn --set-supervisor-password`: stores a new supervisor password hash in "tq.cfg".
#pragma once

#include <ostream>
#include <string_view>

#include "platform/settings.h"

namespace tq {

class file_system;

/// The command-line option that runs set_supervisor_password instead of the program, and the
/// option after it that sets a new password without the current one.
inline constexpr std::string_view set_password_option = "--set-supervisor-password";
inline constexpr std::string_view reset_option = "--reset";

/// How the password is changed: `reset` skips the current password (allowed to the owner of
/// the settings file and to root only); `user` is the user id running the command; `places`
/// where settings are looked for (its user is taken from `user`).
struct password_change {
    bool reset = false;
    unsigned user = 0;
    settings_places places = process_settings_places();
};

/// When a password is set (and not reset), asks for the current one first and changes
/// nothing unless it matches. Then asks for the new password twice on the terminal `input`
/// (echo switched off while it is typed) or, when `input` is not a terminal, reads the lines
/// in the same order (current password when one is set, new password, and, when there is a
/// further line, the new one again). The hash goes to credential_file, as the "supervisor"
/// setting, keeping the file's other lines; a file there that belongs to another user is never
/// replaced (root excepted), and nothing is written where the programs would not believe it
/// (unfit_for_credential): the message says why and where to keep the password instead. Prompts and messages go to `messages`. Returns the exit status: 0
/// when the password was set.
int set_supervisor_password(file_system& files, int input, std::ostream& messages,
                            const password_change& how);

} // namespace tq
