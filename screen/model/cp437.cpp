// The code page 437 table: all 256 bytes as the PC's video font shows them.
#include "screen/model/cp437.h"

#include <array>

namespace tq::cp437 {
namespace {

// Converts between code page 437 bytes, Unicode code points and UTF-8 text, all through one table
// indexed by byte value. Going to Unicode is a direct lookup; going back searches the table. The
// two directions treat control bytes differently: output shows them as glyphs, while input also
// accepts the control characters themselves.
constexpr std::array<char32_t, 256> table = {
    // 0x00-0x1F: the glyphs of the control range
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20-0x7F: ASCII, with the house glyph at 0x7F
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80-0xAF: accented letters, currency, punctuation
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0-0xDF: shades, box drawing, blocks
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0-0xFF: Greek and mathematics, the no-break space last
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

} // namespace

char32_t to_unicode(unsigned char c) { return table[c]; }

// Printable ASCII maps to itself without a search. 0x7F is left out because the table shows a
// house there, so U+007F has no byte.
std::optional<unsigned char> from_unicode(char32_t u) {
    if (u >= 0x20 && u < 0x7F) return static_cast<unsigned char>(u);
    // Starts at 1 because entry 0 is a space, which the test above has already mapped to 0x20.
    for (int c = 1; c < 256; ++c)
        if (table[c] == u) return static_cast<unsigned char>(c);
    return std::nullopt;
}

// Picks the shortest form by range. For é, U+00E9, the lead byte is 0xC0 | 3 = 0xC3 and the next
// is 0x80 | 0x29 = 0xA9.
void append_utf8(std::string& out, char32_t u) {
    auto put = [&out](unsigned v) { out += static_cast<char>(v); };
    if (u < 0x80) {
        put(u);
    } else if (u < 0x800) {
        put(0xC0 | (u >> 6));
        put(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        put(0xE0 | (u >> 12));
        put(0x80 | ((u >> 6) & 0x3F));
        put(0x80 | (u & 0x3F));
    } else {
        put(0xF0 | (u >> 18));
        put(0x80 | ((u >> 12) & 0x3F));
        put(0x80 | ((u >> 6) & 0x3F));
        put(0x80 | (u & 0x3F));
    }
}

// A byte 0x0A comes out as the glyph ◙, not as a line end. from_utf8 turns the result back into
// the same bytes, except that 0 returns as a space.
std::string to_utf8(std::string_view text) {
    std::string out;
    for (char c : text) append_utf8(out, to_unicode(static_cast<unsigned char>(c)));
    return out;
}

// Decodes one sequence per pass and gives up on the whole text at the first failure; empty text
// gives an empty string.
std::optional<std::string> from_utf8(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence, such as a stray continuation byte.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2
                  : (lead >> 3) == 0x1E ? 3 : -1;
        // Also refuses a sequence cut off by the end of the text, which keeps the reads of text[i
        // + k] in bounds.
        if (extra < 0 || i + extra >= text.size()) return std::nullopt;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
        // bytes.
        char32_t u = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            u = (u << 6) | (next & 0x3F);
        }
        i += extra + 1;
        // Control characters such as line ends and tabs pass through as their own bytes;
        // from_unicode would find no entry for them, as the table holds glyphs there.
        auto c = u < 0x20 ? std::optional<unsigned char>(static_cast<unsigned char>(u))
                          : from_unicode(u);
        if (!c) return std::nullopt;
        out += static_cast<char>(*c);
    }
    return out;
}

} // namespace tq::cp437
