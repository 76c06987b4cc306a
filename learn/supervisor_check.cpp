// The supervisor credential check: the hash from "tq.cfg", the password box, the outcomes.
#include "learn/supervisor_check.h"

#include <optional>
#include <string>

#include "common/dialogs.h"
#include "learn/credential.h"
#include "learn/password_box.h"
#include "platform/machine.h"
#include "platform/settings.h"

namespace tq {

bool supervisor_check() {
    const std::optional<std::string> hash = read_setting(files(), supervisor_setting);
    if (!hash || hash->empty()) {
        message_box("NO PASSWORD", "No supervisor password is set. Set one with: "
                                   "tqlearn --set-supervisor-password");
        return false;
    }
    switch (password_box(*hash)) {
    case password_answer::right:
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
