// Modal boxes: yes/no, yes/no/cancel, message, yes/no with a picture, name input.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/text_utils.h"

namespace tq {

char yes_no_box(std::string_view title, std::string_view message);        // 'Y' or 'N'
char yes_no_cancel_box(std::string_view title, std::string_view message); // 'Y', 'N', 'C'
void message_box(std::string_view title, std::string_view message);
char picture_yes_no_box(std::string_view title, std::string_view message,
                        std::string_view picture); // 'Y' or 'N'

/// Asks for a name; 1 when a new name was accepted (name changed), 0 when left with ESC.
/// A name that another entry of the roster has (compared last name first, ignoring case) is
/// refused; the roster comes from the loader set with set_roster_loader.
int name_input_box(std::string& name, std::string_view prompt);

/// Gives the roster names ("SUPERVISOR" and the students, last name first, as items 1..n).
using roster_loader = std::function<item_list()>;

/// Sets where name_input_box takes the roster from. The course-data layer provides it; each
/// program installs it at start-up. Until then the roster holds only "SUPERVISOR".
void set_roster_loader(roster_loader loader);

} // namespace tq
