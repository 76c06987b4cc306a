// Code page 437 and UTF-8 through iconv, with the typographic characters that teachers'
// editors put in folded to plain ones that code page 437 has.
#include "interop/lesson_text.h"

#include <iconv.h>

#include <cerrno>
#include <utility>

namespace tq::interop {

namespace {

// Converts the whole text with iconv; nullopt at the first byte it cannot convert, whose
// offset goes to `stopped_at`.
std::optional<std::string> convert(const char* to, const char* from, std::string_view text,
                                   std::size_t* stopped_at = nullptr) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* put = out.data();
    std::size_t out_left = out.size();
    const std::size_t result = iconv(cd, &in, &in_left, &put, &out_left);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1)) {
        if (stopped_at) *stopped_at = text.size() - in_left;
        return std::nullopt;
    }
    out.resize(out.size() - out_left);
    return out;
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

} // namespace

std::optional<std::string> to_lesson_text(std::string_view utf8, std::string* offending) {
    const std::string plain = folded(utf8);
    std::size_t stopped = 0;
    auto bytes = convert("CP437", "UTF-8", plain, &stopped);
    if (!bytes && offending) {
        // The whole UTF-8 sequence that stopped the conversion.
        std::size_t end = stopped + 1;
        while (end < plain.size() && (static_cast<unsigned char>(plain[end]) & 0xC0) == 0x80) ++end;
        *offending = plain.substr(stopped, end - stopped);
    }
    return bytes;
}

std::string from_lesson_text(std::string_view cp437) {
    return convert("UTF-8", "CP437", cp437).value_or(std::string());
}

} // namespace tq::interop
