// The subjects panel of the system-manager menu: deleting a subject with its lessons and
// study material, and adding a subject to the subject list.
#pragma once

namespace tq {

/// "DSB": the supervisor picks a subject (it becomes the current subject) and, once
/// confirmed, its line leaves "tqseries.dat" and its lesson, study text and picture list
/// files are deleted.
void delete_subject();

/// "ASB": asks for a new subject's name and prefix and adds its line to "tqseries.dat".
void add_subject();

} // namespace tq
