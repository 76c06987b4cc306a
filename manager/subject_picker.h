// The subject picker of the manager.
#pragma once

#include <string>

namespace tq {

/// Lets the supervisor choose a subject of "tqseries.dat"; on a choice fills name and prefix
/// and returns 1, else 0.
int select_subject(std::string& name, std::string& prefix);

} // namespace tq
