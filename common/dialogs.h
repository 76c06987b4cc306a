// Modal boxes: yes/no, yes/no/cancel, message, yes/no with a picture, name input.
#pragma once

#include <string>
#include <string_view>

namespace tq {

char yes_no_box(std::string_view title, std::string_view message);        // 'Y' or 'N'
char yes_no_cancel_box(std::string_view title, std::string_view message); // 'Y', 'N', 'C'
void message_box(std::string_view title, std::string_view message);
char picture_yes_no_box(std::string_view title, std::string_view message,
                        std::string_view picture); // 'Y' or 'N'

/// Asks for a name; 1 when a new name was accepted (name changed), 0 when left with ESC.
/// A name that another roster entry has (compared last name first, ignoring case) is refused;
/// the roster comes from the loader of common/roster_hook.h.
int name_input_box(std::string& name, std::string_view prompt);

} // namespace tq
