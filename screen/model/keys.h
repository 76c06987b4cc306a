// Keys as the screen manager sees them: the three-character names of the programs, plain
// characters, and the DOS codes forwarded to a program that reads raw keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq::screen {

/// A key press: a named key ("RET", "ESC", "TAB", "BAT", "UPA", "DNA", "LEA", "RIA", "PGU",
/// "PGD", "HOM", "END", "INS", "DEL", "BKS" for backspace, "FK1".."FK9", "FK0" for F10,
/// "ALT-A".."ALT-Z") or, with an empty name, one code page 437 character (control codes
/// 1-26 are Ctrl+A .. Ctrl+Z).
struct key_press {
    std::string name;
    unsigned char character = 0;
    bool operator==(const key_press&) const = default;
};

/// The key for a name: any of the names above, "SPACE", "CTRL-A".."CTRL-Z", or a single
/// character. Case of the letters of a name is ignored; a single character is kept as is.
std::optional<key_press> key_from_name(std::string_view name);
/// The name that "EXIT" actions and form `key=` options use for a key: the key's name, or
/// the character itself.
std::string key_label(const key_press& key);
/// The bytes forwarded to a program that reads raw keys: the character's byte, or 0 and
/// the scan code for an extended key. Empty when the key has no DOS code.
std::string dos_code(const key_press& key);
/// True when the text names a key that "EXIT" and forms may give an action.
bool is_action_key(std::string_view name);

} // namespace tq::screen
