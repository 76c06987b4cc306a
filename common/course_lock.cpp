// The course folder lock as the screens take it, and the "NOT SAVED" message.
#include "common/course_lock.h"

#include <string>

#include "common/dialogs.h"
#include "platform/machine.h"

namespace tq {

void tell_not_saved(std::string_view what, std::string_view why) {
    message_box("NOT SAVED", std::string(what) + " could not be saved: " + std::string(why) + ".");
}

std::unique_ptr<folder_lock> lock_for_change(std::string_view what) {
    folder_lock_attempt attempt = files().lock_folder();
    if (!attempt) tell_not_saved(what, attempt.problem);
    return std::move(attempt.lock);
}

} // namespace tq
