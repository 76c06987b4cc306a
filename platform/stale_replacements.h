// The temporary files of the file service's replace: held locked while a rewrite writes them,
// and removed when a killed program left them behind.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace tq {

/// The names of replace's temporary files begin with this (hidden from wild cards).
inline constexpr std::string_view replacement_prefix = ".tq-replace-";

/// How old an unlocked temporary file must be before start-up removes it.
inline constexpr int stale_replacement_seconds = 60;

/// Locks a temporary file that a replace is writing (an fcntl lock on its open description,
/// released when the descriptor closes); false when the lock could not be taken.
bool hold_replacement(int fd);

/// Removes the temporary files of the folder `root` that no replace holds and that were last
/// written more than stale_replacement_seconds before `now`. Returns how many went.
int remove_stale_replacements(const std::string& root, std::time_t now);

/// Has those temporary files removed when this program first reads the folder `root` (its
/// first wild-card search, or a lookup that has to read it), so that a start whose
/// files are all found by their names never reads the whole folder.
void remove_stale_replacements_at_first_scan(const std::string& root);

} // namespace tq
