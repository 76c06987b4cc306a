// Key names, and the DOS codes of keys for programs that read raw keys.
#include "screen/model/keys.h"

#include <array>
#include <cctype>

#include "platform/protocol.h"
#include "text/text_case.h"

namespace tq::screen {

namespace {

// Translates between key names, key presses and the bytes that DOS programs read. The table of
// named keys, with one more entry kept inside the lookup, serves name parsing, DOS code output and
// the test for keys that can carry an action. Alt+letter presses lie outside the table and are
// recognised by the shape of their name, so that spelling must stay the same where names are
// parsed and where codes are produced.
struct named_key {
    std::string_view name;
    int plain;    // DOS byte, or -1
    int extended; // scan code after 0, or -1
};

namespace dos = tq::protocol::dos;

constexpr std::array<named_key, 24> named = {{
    {"RET", dos::enter, -1},         {"ESC", dos::escape, -1},
    {"TAB", dos::tab, -1},           {"BKS", dos::backspace, -1},
    {"BAT", -1, dos::shift_tab},     {"UPA", -1, dos::up},
    {"DNA", -1, dos::down},          {"LEA", -1, dos::left},
    {"RIA", -1, dos::right},         {"PGU", -1, dos::page_up},
    {"PGD", -1, dos::page_down},     {"HOM", -1, dos::home},
    {"END", -1, dos::end},           {"INS", -1, dos::insert},
    {"DEL", -1, dos::del},           {"FK0", -1, dos::f10},
    {"FK1", -1, dos::f1},            {"FK2", -1, dos::f1 + 1},
    {"FK3", -1, dos::f1 + 2},        {"FK4", -1, dos::f1 + 3},
    {"FK5", -1, dos::f1 + 4},        {"FK6", -1, dos::f1 + 5},
    {"FK7", -1, dos::f1 + 6},        {"FK8", -1, dos::f1 + 7},
}};

// Scan codes of the letter keys, for Alt+letter.
constexpr std::string_view letter_scan = "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32"
                                         "\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";

// Compares case exactly, so key_from_name upper-cases before it asks. The result points into
// static storage and stays valid after the return.
const named_key* find_named(std::string_view name) {
    for (const auto& k : named)
        if (k.name == name) return &k;
    if (name == "FK9") {
        static const named_key f9{"FK9", -1, dos::f9};
        return &f9;
    }
    return nullptr;
}

} // namespace

std::optional<key_press> key_from_name(std::string_view name) {
    // Has to come before the upper-casing, so that "a" stays a lower-case character.
    if (name.size() == 1) return key_press{"", static_cast<unsigned char>(name[0])};
    std::string u = upper_ascii(name);
    if (find_named(u)) return key_press{u, 0};
    if (u == "SPACE") return key_press{"", ' '};
    // Both spellings give one name: "alt+x" becomes "ALT-X", so the two presses compare equal.
    if (u.size() == 5 && (u.rfind("ALT-", 0) == 0 || u.rfind("ALT+", 0) == 0) &&
        u[4] >= 'A' && u[4] <= 'Z')
        return key_press{std::string("ALT-") + u[4], 0};
    // Ctrl+C gives 'C' - 'A' + 1 = 3.
    if (u.size() == 6 && (u.rfind("CTRL-", 0) == 0 || u.rfind("CTRL+", 0) == 0) &&
        u[5] >= 'A' && u[5] <= 'Z')
        return key_press{"", static_cast<unsigned char>(u[5] - 'A' + 1)};
    return std::nullopt;
}

std::string key_label(const key_press& key) {
    if (!key.name.empty()) return key.name;
    return std::string(1, static_cast<char>(key.character));
}

std::string dos_code(const key_press& key) {
    if (key.name.empty()) {
        if (key.character == 0) return {};
        return std::string(1, static_cast<char>(key.character));
    }
    if (key.name.size() == 5 && key.name.rfind("ALT-", 0) == 0) {
        // "ALT-C" takes index 2, scan code 0x2E. The fifth character must be A-Z, which
        // key_from_name ensures.
        char scan = letter_scan[std::size_t(key.name[4] - 'A')];
        return std::string{'\0', scan};
    }
    const named_key* k = find_named(key.name);
    if (!k) return {};
    if (k->plain >= 0) return std::string(1, static_cast<char>(k->plain));
    return std::string{'\0', static_cast<char>(k->extended)};
}

bool is_action_key(std::string_view name) {
    if (name.size() == 1) return std::isprint(static_cast<unsigned char>(name[0])) != 0;
    return find_named(name) != nullptr && name != "BKS";
}

} // namespace tq::screen
