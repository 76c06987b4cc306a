// Lesson files hold code page 437; question banks and exports are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq::interop {

/// The code page 437 bytes of UTF-8 text. Typographic quotes, dashes, the ellipsis and the
/// no-break space become their plain forms first. nullopt when the text is not UTF-8 or holds
/// another character that code page 437 lacks; `offending` then holds that character.
std::optional<std::string> to_lesson_text(std::string_view utf8, std::string* offending = nullptr);

/// The UTF-8 text of code page 437 bytes.
std::string from_lesson_text(std::string_view cp437);

} // namespace tq::interop
