// State of the manager program kept across its screens: the subject last chosen with the
// subject picker, which the lesson actions and the study guide printout use.
#pragma once

#include <string>

namespace tq {

struct manager_state {
    std::string subject_name;   // empty until a subject picker chose one
    std::string subject_prefix;
    std::string lesson_file;    // "%sLES.%d" of the lesson last chosen with the lesson picker
};

/// The manager's state. Tests reset it with `manager() = manager_state{}`.
manager_state& manager();

} // namespace tq
