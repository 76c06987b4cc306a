// Modal boxes: yes/no, yes/no/cancel, message, yes/no with a picture, name input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq {

char yes_no_box(std::string_view title, std::string_view message);        // 'Y' or 'N'
char yes_no_cancel_box(std::string_view title, std::string_view message); // 'Y', 'N', 'C'
void message_box(std::string_view title, std::string_view message);

/// The message of a box is wrapped to lines of this width; the message box shows this many.
inline constexpr int message_width = 38;
inline constexpr int message_box_lines = 4;
char picture_yes_no_box(std::string_view title, std::string_view message,
                        std::string_view picture); // 'Y' or 'N'
/// The question when a file being saved was changed by another program since it was loaded:
/// 'K' keep the other change, 'O' save this one over it, 'N' save this one as a new lesson,
/// 'C' back to editing (Escape).
char changed_file_box(std::string_view title, std::string_view message);

/// Asks for a name; 1 when a new name was accepted (name changed), 0 when left with ESC.
/// A name that another roster entry has (compared last name first, ignoring case) is refused
/// with a message that says so ("NAME IN USE"); the roster comes from the loader of
/// common/roster_hook.h.
/// A name holding a comma is refused with a message (the header line of a player file is
/// comma-separated).
int name_input_box(std::string& name, std::string_view prompt);

/// The box of name_input_box for any short text: opens it with the text and the prompt.
void open_text_box(std::string_view text, std::string_view prompt);

/// Runs the open text box's input until OK or Enter (answers the field's text, trimmed, at
/// most 30 characters) or Escape (nullopt). The caller closes the box with "CLOSE".
std::optional<std::string> read_text_box();

} // namespace tq
