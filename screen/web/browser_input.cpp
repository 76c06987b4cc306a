// Browser key names and pixel positions to key presses and cells.
#include "screen/web/browser_input.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "screen/model/cp437.h"

namespace tq::screen::web {
namespace {

// Turns the page's tab-separated messages into input events. browser_event() splits a message,
// checks its first field and field count, and passes the rest to the key, click or move function.
// Keys are tried as Alt or Ctrl with a letter, then as a named key, then as a single character of
// code page 437; pixel positions become cells counted from 1. Whatever fails a step yields
// nothing, and no state is kept between messages.
struct named_key {
    std::string_view browser, name;
};

constexpr std::array<named_key, 24> named = {{
    {"Enter", "RET"},     {"Escape", "ESC"},   {"Backspace", "BKS"}, {"ArrowUp", "UPA"},
    {"ArrowDown", "DNA"}, {"ArrowLeft", "LEA"}, {"ArrowRight", "RIA"}, {"PageUp", "PGU"},
    {"PageDown", "PGD"},  {"Home", "HOM"},     {"End", "END"},       {"Insert", "INS"},
    {"Delete", "DEL"},    {"F1", "FK1"},       {"F2", "FK2"},        {"F3", "FK3"},
    {"F4", "FK4"},        {"F5", "FK5"},       {"F6", "FK6"},        {"F7", "FK7"},
    {"F8", "FK8"},        {"F9", "FK9"},       {"F10", "FK0"},       {"Tab", "TAB"},
}};

// The one code point of a UTF-8 text, if it is exactly one.
std::optional<char32_t> single_code_point(std::string_view text) {
    // Input that is not valid UTF-8 and text of several characters both end here, as does the
    // empty string.
    const auto code_points = utf8_code_points(text);
    if (!code_points || code_points->size() != 1) return std::nullopt;
    return code_points->front();
}

// The letter of a key, in upper case: the letter it types, or when Alt or Ctrl made it type
// something else, the letter of its place ("KeyC" -> 'C'); else 0.
char letter_of(std::string_view key, std::string_view code) {
    // The size test keeps names such as "Enter" from passing as letters, and the cast is needed
    // because isalpha is undefined for negative values.
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])))
        return static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return code[3];
    return 0;
}

std::optional<std::pair<int, int>> cell_of(int x, int y, const geometry& shape) {
    if (x < 0 || y < 0 || x >= shape.width() || y >= shape.height()) return std::nullopt;
    // With cells 8 wide and 14 high, pixel (100, 200) gives row 200 / 14 + 1 = 15 and column 100 /
    // 8 + 1 = 13.
    return std::pair{y / shape.cell_height + 1, x / shape.cell_width + 1};
}

std::vector<std::string_view> split_tabs(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t tab = text.find('\t', start);
        // Empty fields are kept, so a key message ending in a tab still has its fourth field, the
        // empty modifiers. Empty text gives one empty part, which is why parts[0] can be read
        // without a check. The parts are views into the message and live no longer than it does.
        parts.push_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return parts;
        start = tab + 1;
    }
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be used up: "2x" parses as 2 but stops before the x and is refused. A
    // value too large for int sets the error.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

std::optional<key_press> browser_key(std::string_view key, std::string_view code, key_modifiers modifiers) {
    // AltGr reaches the page as Ctrl and Alt together, with the character it makes.
    bool alt_gr = modifiers.alt && modifiers.ctrl;
    char letter = letter_of(key, code);
    // AltGr skips this and the next step, so that AltGr+Q on a German keyboard goes on to be typed
    // as "@" rather than taken as a command key.
    if (modifiers.alt && !alt_gr && letter) return key_press{std::string("ALT-") + letter, 0};
    // Ctrl with a letter is its control code: Y gives 25, which is 0x19.
    if (modifiers.ctrl && !alt_gr && letter) return key_press{"", static_cast<unsigned char>(letter - 'A' + 1)};
    for (const auto& k : named) {
        if (k.browser != key) continue;
        if (k.name == "TAB" && modifiers.shift) return key_press{"BAT", 0};
        return key_press{std::string(k.name), 0};
    }
    auto c = single_code_point(key);
    // Control characters do not count as typed text; Enter, Tab and the like have already left
    // through the table.
    if (!c || *c < 0x20 || *c == 0x7F) return std::nullopt;
    auto byte = unicode_to_cp437(*c);
    if (!byte || *byte == 0) return std::nullopt;
    return key_press{"", *byte};
}

std::optional<input_event> browser_click(int x, int y, int count, const geometry& shape) {
    auto cell = cell_of(x, y, shape);
    if (!cell || count < 1) return std::nullopt;
    input_event e;
    // The browser goes on counting quick presses, so an even count closes a pair: 2 and 4 are
    // double clicks, 1 and 3 single ones.
    e.type = count % 2 == 0 ? input_event::kind::double_click : input_event::kind::click;
    e.row = cell->first;
    e.column = cell->second;
    return e;
}

std::optional<input_event> browser_move(int x, int y, const geometry& shape) {
    auto cell = cell_of(x, y, shape);
    if (!cell) return std::nullopt;
    input_event e;
    e.type = input_event::kind::mouse_move;
    e.row = cell->first;
    e.column = cell->second;
    return e;
}

std::optional<input_event> browser_event(std::string_view message, const geometry& shape) {
    auto parts = split_tabs(message);
    if (parts[0] == "key" && parts.size() == 4) {
        key_modifiers m;
        m.alt = parts[3].find('a') != std::string_view::npos;
        m.ctrl = parts[3].find('c') != std::string_view::npos;
        m.shift = parts[3].find('s') != std::string_view::npos;
        auto key = browser_key(parts[1], parts[2], m);
        if (!key) return std::nullopt;
        return input_event{input_event::kind::key, *key};
    }
    if (parts[0] == "down" && parts.size() == 4) {
        auto x = number(parts[1]), y = number(parts[2]), count = number(parts[3]);
        if (!x || !y || !count) return std::nullopt;
        return browser_click(*x, *y, *count, shape);
    }
    if (parts[0] == "move" && parts.size() == 3) {
        auto x = number(parts[1]), y = number(parts[2]);
        if (!x || !y) return std::nullopt;
        return browser_move(*x, *y, shape);
    }
    return std::nullopt;
}

} // namespace tq::screen::web
