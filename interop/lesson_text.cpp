// Code page 437 and UTF-8 through iconv, each converter opened once, with the typographic
// characters that teachers' editors put in folded to plain ones, and the letters code page 437
// lacks written without their marks.
#include "interop/lesson_text.h"

#include <iconv.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <utility>

namespace tq::interop {

namespace {

// One iconv conversion, opened on first use and kept for the thread's later texts: opening a
// converter costs more than converting a short text.
class converter {
public:
    converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~converter() {
        if (opened()) iconv_close(cd_);
    }
    converter(const converter&) = delete;
    converter& operator=(const converter&) = delete;

    // The whole text converted; nullopt when some byte cannot be converted.
    std::optional<std::string> operator()(std::string_view text) {
        if (!opened()) return std::nullopt;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // a failed text leaves no state behind
        std::string out(text.size() * 4 + 4, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t in_left = text.size();
        char* put = out.data();
        std::size_t out_left = out.size();
        if (iconv(cd_, &in, &in_left, &put, &out_left) == static_cast<std::size_t>(-1))
            return std::nullopt;
        out.resize(out.size() - out_left);
        return out;
    }

private:
    bool opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};

// The UTF-8 of each code page 437 byte, converted by iconv once: the code page has one byte a
// character, so a text converts byte by byte through this table.
struct cp437_table {
    std::array<std::string, 256> utf8;
    std::bitset<256> converted; // false for a byte iconv could not convert
    bool ascii_unchanged = true; // every byte below 0x80 is its own UTF-8
};

const cp437_table& utf8_of_cp437() {
    static const cp437_table table = [] {
        cp437_table t;
        converter to_utf8("UTF-8", "CP437");
        for (std::size_t byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            if (auto utf8 = to_utf8(std::string_view(&c, 1))) {
                t.utf8[byte] = std::move(*utf8);
                t.converted.set(byte);
            }
            if (byte < 0x80 && t.utf8[byte] != std::string_view(&c, 1)) t.ascii_unchanged = false;
        }
        return t;
    }();
    return table;
}

std::string folded(std::string_view utf8) {
    static const std::pair<std::string_view, std::string_view> folds[] = {
        {"\u2018", "'"}, {"\u2019", "'"}, {"\u201A", "'"}, {"\u201B", "'"},  {"\u2032", "'"},
        {"\u201C", "\""}, {"\u201D", "\""}, {"\u201E", "\""}, {"\u2033", "\""},
        {"\u2013", "-"}, {"\u2014", "-"}, {"\u2212", "-"}, {"\u2026", "..."},
        {"\u00A0", " "}, {"\u202F", " "}, {"\t", " "}};
    std::string out(utf8);
    for (const auto& [fancy, plain] : folds)
        for (std::size_t at = 0; (at = out.find(fancy, at)) != std::string::npos; at += plain.size())
            out.replace(at, fancy.size(), plain);
    return out;
}

// The length of the UTF-8 sequence that begins with `lead`; 0 for a byte no sequence begins
// with.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Letters that carry no mark to take off, and the Latin letters they are written with.
std::optional<std::string_view> written_as(std::string_view letter) {
    static const std::pair<std::string_view, std::string_view> letters[] = {
        {"\u0141", "L"}, {"\u0142", "l"}, {"\u0110", "D"}, {"\u0111", "d"}, {"\u0126", "H"},
        {"\u0127", "h"}, {"\u0131", "i"}, {"\u00D8", "O"}, {"\u00F8", "o"}, {"\u00DE", "Th"},
        {"\u00FE", "th"}, {"\u00D0", "D"}, {"\u00F0", "d"}, {"\u0152", "OE"}, {"\u0153", "oe"},
        {"\u1E9E", "SS"}, {"\u014A", "N"}, {"\u014B", "n"}, {"\u0166", "T"}, {"\u0167", "t"}};
    for (const auto& [from, to] : letters)
        if (from == letter) return to;
    return std::nullopt;
}

// One character that code page 437 lacks, written without its marks by glibc's
// transliteration of the C.UTF-8 locale (the same whatever locale the user runs in): a mark
// of its own (a combining accent) is left out; nullopt when it has no spelling of letters
// and signs of ASCII.
std::optional<std::string> without_marks(std::string_view character) {
    if (auto letters = written_as(character)) return std::string(*letters);
    static const locale_t c_utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!c_utf8) return std::nullopt;
    const locale_t before = uselocale(c_utf8);
    thread_local converter to_ascii("ASCII//TRANSLIT", "UTF-8");
    auto ascii = to_ascii(character);
    uselocale(before);
    // A character that glibc cannot spell comes out as "?".
    if (!ascii || ascii->find('?') != std::string::npos) return std::nullopt;
    return ascii;
}

} // namespace

lesson_spelling spell_for_lesson(std::string_view utf8) {
    const std::string plain = folded(utf8);
    thread_local converter to_cp437("CP437", "UTF-8");
    lesson_spelling result;
    std::string bytes;
    for (std::size_t at = 0; at < plain.size();) {
        const std::size_t length = sequence_length(static_cast<unsigned char>(plain[at]));
        if (length == 0 || at + length > plain.size()) {
            result.offending = plain.substr(at, 1);
            return result;
        }
        const std::string_view character = std::string_view(plain).substr(at, length);
        at += length;
        if (length == 1) {
            bytes += character;
            continue;
        }
        if (auto cp437 = to_cp437(character)) {
            bytes += *cp437;
        } else if (auto letters = without_marks(character)) {
            bytes += *letters;
            result.transliterated = true;
        } else {
            result.offending = character;
            result.transliterated = false;
            return result;
        }
    }
    result.bytes = std::move(bytes);
    return result;
}

std::string from_lesson_text(std::string_view cp437) {
    const cp437_table& table = utf8_of_cp437();
    // Most texts are ASCII, which both spell alike.
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (table.ascii_unchanged && std::all_of(cp437.begin(), cp437.end(), ascii))
        return std::string(cp437);
    std::string utf8;
    utf8.reserve(cp437.size());
    for (const char c : cp437) {
        const auto byte = static_cast<unsigned char>(c);
        if (!table.converted[byte]) return std::string();
        utf8 += table.utf8[byte];
    }
    return utf8;
}

} // namespace tq::interop
