// Changes of shared course files under the course folder lock, and the message that tells
// the user when a change could not be saved.
#pragma once

#include <memory>
#include <string_view>

#include "platform/folder_lock.h"

namespace tq {

/// Tells the user in a message box titled "NOT SAVED" that `what` (for example "Your score")
/// could not be saved and why: "<what> could not be saved: <why>."
void tell_not_saved(std::string_view what, std::string_view why);

/// Takes the course folder lock for one read-modify-write of shared files (held while the
/// answer lives; release it before any user input). When it cannot be had, tells the user
/// with tell_not_saved and answers an empty lock: the caller then changes nothing.
std::unique_ptr<folder_lock> lock_for_change(std::string_view what);

} // namespace tq
