// Ignored settings: told on standard error at start-up, and once on screen to the supervisor.
#include "common/settings_notice.h"

#include "common/dialogs.h"
#include "common/run_state.h"
#include "text/text_utils.h"

namespace tq {

void note_ignored_settings(const std::vector<std::string>& reasons, const char* program,
                           std::ostream& errors) {
    for (const std::string& reason : reasons) errors << program << ": " << reason << '\n';
    errors.flush();
    // Replaces the kept list instead of adding to it, so an empty list of reasons clears what was
    // kept.
    run().ignored_settings = reasons;
}

void tell_ignored_settings() {
    // The list is taken and emptied before the first box opens, so a second call finds nothing to
    // show.
    const std::vector<std::string> reasons = std::move(run().ignored_settings);
    run().ignored_settings.clear();
    for (const std::string& reason : reasons) show_ignored_setting(reason);
}

void show_ignored_setting(const std::string& reason) {
    const std::size_t colon = reason.find(": ");
    const std::size_t lines = wrap_text(reason, message_width).size();
    // A reason without ": " has no place to split, so it stays in one box however long.
    if (lines <= static_cast<std::size_t>(message_box_lines) || colon == reason.npos) {
        message_box(settings_ignored_title, reason);
        return;
    }
    // "A: b" gives "A:" here and "b" in the second box.
    message_box(settings_ignored_title, reason.substr(0, colon + 1));
    message_box(settings_ignored_title, reason.substr(colon + 2));
}

} // namespace tq
