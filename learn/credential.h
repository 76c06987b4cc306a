// The supervisor credential: crypt(3) hashes made and checked with libxcrypt.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/settings.h" // supervisor_setting: the setting that holds the hash

namespace tq {

/// The longest password the field "PASS" of the password box takes.
inline constexpr std::size_t max_password_length = 30;

/// True for a password that can be typed into the password box: 1 to max_password_length
/// printable ASCII characters.
bool typable_password(std::string_view password);

/// True when crypt(3) turns the password with the hash as its setting into the hash itself.
/// Any method libxcrypt knows is accepted; the comparison takes the same time wherever the
/// texts differ. An empty or malformed hash never matches.
bool password_matches(const std::string& password, const std::string& hash);

/// A new yescrypt hash ("$y$...") of the password with a fresh random salt; empty when none
/// could be made.
std::string hash_password(const std::string& password);

/// Overwrites the text's characters before emptying it, so that no copy of a password stays
/// in the string's memory.
void wipe(std::string& secret);

} // namespace tq
