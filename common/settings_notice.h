// The notice that settings of the course were passed over because another account could
// change the file that holds them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tq {

/// The title of the boxes that say a setting was ignored.
inline constexpr const char* settings_ignored_title = "SETTINGS IGNORED";

/// Writes each reason to `errors`, one line each after the program's name ("tqlearn: The
/// printer setting of ... is ignored: ..."), and keeps them for tell_ignored_settings.
void note_ignored_settings(const std::vector<std::string>& reasons, const char* program,
                           std::ostream& errors);

/// Shows each reason kept by note_ignored_settings (show_ignored_setting), once in the run:
/// later calls show nothing.
void tell_ignored_settings();

/// Shows one reason in a message box, or, when it is longer than the box holds (a deep
/// folder), in two: what was ignored, then why.
void show_ignored_setting(const std::string& reason);

} // namespace tq
