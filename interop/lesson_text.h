// Lesson files hold code page 437; question banks and exports are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq::interop {

/// A UTF-8 text in code page 437.
struct lesson_spelling {
    /// The code page 437 bytes; nullopt when the text is not UTF-8 or holds a character that
    /// has no spelling in code page 437.
    std::optional<std::string> bytes;
    /// A letter code page 437 lacks was written without its marks ("ã" as "a", "ō" as "o",
    /// "ł" as "l"): the text reads differently from the original.
    bool transliterated = false;
    /// When there are no bytes: the first character without a spelling.
    std::string offending;
};

/// The code page 437 bytes of UTF-8 text. Typographic quotes, dashes, the ellipsis and the
/// no-break space become their plain forms; a letter that code page 437 lacks is written
/// as the letter without its marks, or as the Latin letters it is usually written with
/// ("Þ" as "Th"); any other character (a Greek or Cyrillic letter code page 437 lacks, a
/// Chinese character, an emoji) has no spelling.
lesson_spelling spell_for_lesson(std::string_view utf8);

/// The UTF-8 text of code page 437 bytes.
std::string from_lesson_text(std::string_view cp437);

} // namespace tq::interop
