// Code page 437, the character set of the programs and their data, and Unicode, which the
// front ends show and the form sources are written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq::cp437 {

/// The character a PC shows for byte c: the control range 0x01-0x1F and 0x7F as their
/// glyphs (0x12 is "↕", 0x1A "→"), 0x00 as a space and 0xFF as a no-break space.
char32_t to_unicode(unsigned char c);

/// The byte that shows as u, if code page 437 has one. Space is 0x20 (never 0x00); the
/// glyphs of the control range give their control bytes.
std::optional<unsigned char> from_unicode(char32_t u);

/// Appends u to out as UTF-8.
void append_utf8(std::string& out, char32_t u);

/// A code page 437 text as UTF-8.
std::string to_utf8(std::string_view text);

/// A UTF-8 text as code page 437; nothing when it is not valid UTF-8 or holds a character
/// that code page 437 lacks.
std::optional<std::string> from_utf8(std::string_view text);

} // namespace tq::cp437
