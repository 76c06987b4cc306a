// The users panel of the system-manager menu: adding, renaming and deleting students.
#pragma once

namespace tq {

/// "AUS": asks for a name and creates the player file of a new number.
void add_user();

/// "EUS": the supervisor picks a student and gives him a new name; his scores are kept.
void rename_user();

/// "DUS": the supervisor picks a student and, once confirmed, deletes his player file and
/// his saved puzzle.
void delete_user();

} // namespace tq
