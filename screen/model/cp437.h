// Code page 437 and Unicode: the front ends show the programs' 8-bit characters as Unicode,
// and form and picture sources are written in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq::screen {

/// The Unicode code point shown for a code page 437 byte (0 shows as a space, 0xFF as a
/// non-breaking space).
char32_t cp437_to_unicode(unsigned char byte);
/// The code page 437 byte for a code point, if it has one.
std::optional<unsigned char> unicode_to_cp437(char32_t code_point);
/// UTF-8 text of code page 437 bytes.
std::string cp437_to_utf8(std::string_view bytes);
/// The code points of UTF-8 text; nullopt when it is not valid UTF-8 (a stray continuation
/// byte, a sequence cut short).
std::optional<std::u32string> utf8_code_points(std::string_view text);
/// Code page 437 bytes of UTF-8 text; nullopt when the text is not valid UTF-8 or holds a
/// character outside code page 437.
std::optional<std::string> utf8_to_cp437(std::string_view text);
/// Appends the UTF-8 encoding of a code point.
void append_utf8(std::string& out, char32_t code_point);

} // namespace tq::screen
