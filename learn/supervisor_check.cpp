// The supervisor credential check: the hash from "tq.cfg", the password box, the outcomes.
#include "learn/supervisor_check.h"

#include <optional>
#include <string>

#include "common/dialogs.h"
#include "common/settings_notice.h"
#include "learn/credential.h"
#include "learn/password_box.h"
#include "platform/machine.h"
#include "platform/settings.h"

namespace tq {

bool supervisor_check() {
    const setting_found found = find_setting(files(), supervisor_setting);
    const std::optional<std::string>& hash = found.value;
    if ((!hash || hash->empty()) && !found.ignored.empty()) {
        // The password stays shut out at every try, and each try says why.
        show_ignored_setting(found.ignored.front());
        return false;
    }
    if (!hash || hash->empty()) {
        message_box("NO PASSWORD", "No supervisor password is set. Set one with: "
                                   "tqlearn --set-supervisor-password");
        return false;
    }
    switch (password_box(*hash)) {
    case password_answer::right:
        tell_ignored_settings();
        return true;
    case password_answer::wrong:
        // A pause after each wrong try slows down guessing at the login screen.
        time_source().sleep_ms(1000);
        message_box("ACCESS DENIED", "That is not the supervisor password.");
        return false;
    case password_answer::cancelled:
        break;
    }
    return false;
}

} // namespace tq
