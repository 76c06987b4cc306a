// "tq.cfg": `key = value` lines and `#` comments, read and rewritten keeping every other line.
#include "platform/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/files.h"

namespace tq {

namespace {

// Finds settings by scanning the lines of the file and comparing keys without regard to case.
// Reading takes the first matching line; writing rebuilds the whole text under the folder lock and
// hands it to replace. Both take a line's key from key_of, so a line that reading ignores is one
// that writing carries over.
constexpr std::string_view settings_file = "tq.cfg";

std::string_view strip(std::string_view s) {
    constexpr std::string_view blank = " \t\r";
    const auto first = s.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    // A character that is not blank exists here, so the second search succeeds: " a b\r" has first
    // 1 and last 3, giving the three characters "a b".
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

bool same_key(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for a negative char, which a byte
               // above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<std::string> read_lines(file_system& files) {
    std::vector<std::string> lines;
    auto f = files.open(settings_file, file_mode::read);
    if (!f) return lines;
    std::string line;
    // Tells an unfinished last line from the end after a newline: "a\nb" gives two lines, "a\n"
    // only one.
    bool any = false;
    for (int c; (c = f->get()) >= 0;) {
        any = true;
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            any = false;
        } else {
            line += static_cast<char>(c);
        }
    }
    if (any) lines.push_back(std::move(line));
    return lines;
}

// The key of a setting line, or nullopt for comments, blank lines and lines without "=".
std::optional<std::string_view> key_of(std::string_view line) {
    const std::string_view text = strip(line);
    if (text.empty() || text.front() == '#') return std::nullopt;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return strip(text.substr(0, equals));
}

} // namespace

std::optional<std::string> read_setting(file_system& files, std::string_view key) {
    for (const std::string& line : read_lines(files)) {
        const auto k = key_of(line);
        // Only the first "=" separates, so "path = a=b" has the value "a=b".
        if (k && same_key(*k, key)) return std::string(strip(line.substr(line.find('=') + 1)));
    }
    return std::nullopt;
}

bool write_setting(file_system& files, std::string_view key, std::string_view value) {
    const auto bad = [](std::string_view s) { return s.find_first_of("\r\n") != s.npos; };
    // Each refused form would not read back as one setting: a line break splits it, "=" in the key
    // ends the key early, and a leading "#" makes it a comment.
    if (strip(key).empty() || bad(key) || bad(value) || key.find('=') != key.npos ||
        strip(key).front() == '#')
        return false;
    const auto lock = files.lock_folder();
    if (!lock) return false;
    const std::string setting = std::string(strip(key)) + " = " + std::string(strip(value));
    std::string text;
    bool written = false;
    for (const std::string& line : read_lines(files)) {
        const auto k = key_of(line);
        if (k && same_key(*k, strip(key))) {
            if (written) continue; // a later duplicate would only confuse the reader
            text += setting + '\n';
            written = true;
        } else {
            // Every line goes out with a newline, so a last line that lacked one gains it.
            text += line + '\n';
        }
    }
    // A new key goes at the end; with no file there are no lines, and this one becomes the whole
    // text.
    if (!written) text += setting + '\n';
    return files.replace(settings_file, text);
}

// The file as the course directory holds it, in the lower or the upper case of its name.
std::optional<unsigned> settings_owner(file_system& files) {
    for (const char* name : {"tq.cfg", "TQ.CFG"}) {
        struct stat st {};
        // lstat looks at the name itself, so for a symbolic link the owner of the link is
        // reported, not that of its target.
        if (::lstat((files.directory() + "/" + name).c_str(), &st) == 0) return st.st_uid;
    }
    return std::nullopt;
}

} // namespace tq
