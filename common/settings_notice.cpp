// Ignored settings: told on standard error at start-up, and once on screen to the supervisor.
#include "common/settings_notice.h"

#include "common/dialogs.h"
#include "common/run_state.h"

namespace tq {

void note_ignored_settings(const std::vector<std::string>& reasons, const char* program,
                           std::ostream& errors) {
    for (const std::string& reason : reasons) errors << program << ": " << reason << '\n';
    errors.flush();
    run().ignored_settings = reasons;
}

void tell_ignored_settings() {
    const std::vector<std::string> reasons = std::move(run().ignored_settings);
    run().ignored_settings.clear();
    for (const std::string& reason : reasons) message_box(settings_ignored_title, reason);
}

} // namespace tq
