// "BD.PDT": `key = value` lines naming the driver, the colour letter, the paper and the
// resolution of the installed printer.
#include "printkit/printer_definition.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>

#include "platform/files.h"
#include "printkit/driver.h"
#include "text/text_case.h"

namespace tq::printkit {

namespace {

// The result is a view into `s`, so it lives only as long as the text it came from. Carriage
// returns count as blank, which lets lines ending CR LF read like lines ending LF. Blank input
// returns early because `substr` throws when its start is npos.
std::string_view strip(std::string_view s) {
    constexpr std::string_view blank = " \t\r";
    const auto first = s.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

} // namespace

// Comparisons use lower-case copies, while messages about a value quote it as it was typed. Each
// branch checks before it assigns, so a refused value leaves `d` as it was.
std::string set_definition_value(printer_definition& d, std::string_view key_text, std::string_view value) {
    const std::string key = lower_ascii(key_text), v = lower_ascii(value);
    if (key == "driver") {
        if (!find_driver(v)) return "unknown driver \"" + std::string(value) + "\"";
        d.driver = v;
    } else if (key == "colour" || key == "color") {
        // `isalpha` is undefined for negative arguments, which bytes above 0x7F become where
        // `char` is signed, hence the cast.
        if (value.size() != 1 || !std::isalpha(static_cast<unsigned char>(value[0])))
            return "the colour is one letter, not \"" + std::string(value) + "\"";
        d.colour = upper_ascii(value[0]);
    } else if (key == "paper") {
        if (v == "a4") d.paper = paper_size::a4;
        else if (v == "letter") d.paper = paper_size::letter;
        else return "the paper is A4 or Letter, not \"" + std::string(value) + "\"";
    } else if (key == "resolution") {
        int dpi = 0;
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), dpi);
        constexpr int known[] = {75, 100, 150, 200, 300, 600};
        // For "300dpi" `from_chars` succeeds and stops at the "d", so the end must be checked too.
        // 0 is not in the list, so a line cannot spell out "the driver's own".
        if (error != std::errc{} || end != v.data() + v.size() ||
            std::find(std::begin(known), std::end(known), dpi) == std::end(known))
            return "the resolution is 75, 100, 150, 200, 300 or 600 dots per inch, not \"" +
                   std::string(value) + "\"";
        d.resolution = dpi;
    } else {
        return "unknown key \"" + key + "\"";
    }
    return {};
}

std::optional<printer_definition> parse_printer_definition(std::string_view text, std::string& error) {
    printer_definition d;
    bool has_driver = false;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = strip(text.substr(0, end));
        // The last line may lack its newline: `substr(0, npos)` has then taken all the rest, and
        // emptying `text` ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so messages give the line's place
        // in the file.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        const std::string where = "line " + std::to_string(number) + ": ";
        if (equals == std::string_view::npos) {
            error = where + "no \"=\" in \"" + std::string(line) + "\"";
            return std::nullopt;
        }
        const std::string key = lower_ascii(strip(line.substr(0, equals)));
        if (std::string fault = set_definition_value(d, key, strip(line.substr(equals + 1))); !fault.empty()) {
            error = where + fault;
            return std::nullopt;
        }
        // `d.driver` starts as "pdf", so its value cannot tell whether a driver line was there.
        // When a key is repeated, the later line wins.
        has_driver = has_driver || key == "driver";
    }
    if (!has_driver) {
        error = "no driver line";
        return std::nullopt;
    }
    return d;
}

std::string format_printer_definition(const printer_definition& d) {
    std::string text = "# The installed printer, written by tqprinter.\n";
    text += "driver = " + d.driver + "\n";
    text += "colour = " + std::string(1, d.colour) + "\n";
    text += std::string("paper = ") + (d.paper == paper_size::a4 ? "A4" : "Letter") + "\n";
    // 0 is left out because the parser refuses it; the missing line reads back as 0.
    if (d.resolution > 0) text += "resolution = " + std::to_string(d.resolution) + "\n";
    return text;
}

std::optional<printer_definition> read_installed_printer(file_system& files) {
    auto f = files.open(definition_file, file_mode::read, file_kind::binary);
    if (!f) return std::nullopt;
    std::string text;
    // At most 65536 bytes are kept and parsed.
    for (int c; (c = f->get()) >= 0 && text.size() < 65536;) text += static_cast<char>(c);
    std::string error;
    auto d = parse_printer_definition(text, error);
    if (!d) std::cerr << definition_file << ": " << error << "; the default printer (PDF) prints instead\n";
    return d;
}

printer_definition installed_printer(file_system& files) { return read_installed_printer(files).value_or(printer_definition{}); }

// 0 comes back when the definition names no resolution and its driver is unknown, which a
// definition filled in without the parser can have.
int resolution_of(const printer_definition& d) {
    if (d.resolution > 0) return d.resolution;
    const driver_info* info = find_driver(d.driver);
    return info ? info->resolution : 0;
}

} // namespace tq::printkit
