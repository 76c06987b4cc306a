// Screen library files: reading, lookup ignoring case, writing.
#include "screen/model/library.h"

#include "text/text_case.h"

#include <fstream>
#include <sstream>

namespace tq::screen {

// Keeps named blocks of bytes in a map under upper-cased names and converts that map to and from
// one flat byte format. Loading reads the whole file and hands it to the parser, which fills a
// separate map and installs it only after the last record has passed its checks, so a failure at
// any point leaves the library empty.
bool library::load(const std::filesystem::path& file) {
    members_.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return parse(bytes.str());
}

bool library::parse(std::string_view bytes) {
    members_.clear();
    constexpr std::string_view magic = "TQLBR 1\n";
    if (bytes.substr(0, magic.size()) != magic) return false;
    std::size_t pos = magic.size();
    std::map<std::string, std::string> read;
    while (pos < bytes.size()) {
        std::size_t eol = bytes.find('\n', pos);
        if (eol == std::string_view::npos) return false;
        std::string_view header = bytes.substr(pos, eol - pos);
        // Splits at the last space, so a name may itself hold spaces: "MY FORM 12" is "MY FORM"
        // with 12 bytes.
        std::size_t space = header.rfind(' ');
        if (space == std::string_view::npos || space == 0) return false;
        std::size_t size = 0;
        for (char c : header.substr(space + 1)) {
            // Stopping once size exceeds the input keeps a long run of digits from overflowing it.
            if (c < '0' || c > '9' || size > bytes.size()) return false;
            size = size * 10 + std::size_t(c - '0');
        }
        pos = eol + 1;
        // Equality fails too, because a line feed must follow the bytes: with 5 left, size can be
        // at most 4.
        if (size >= bytes.size() - pos || bytes[pos + size] != '\n') return false;
        read[upper_ascii(header.substr(0, space))] = std::string(bytes.substr(pos, size));
        pos += size + 1;
    }
    members_ = std::move(read);
    return true;
}

std::optional<std::string> library::member(std::string_view name) const {
    auto it = members_.find(upper_ascii(name));
    if (it == members_.end()) return std::nullopt;
    return it->second;
}

void library::add(std::string_view name, std::string bytes) {
    members_[upper_ascii(name)] = std::move(bytes);
}

std::string library::serialize() const {
    std::string out = "TQLBR 1\n";
    for (const auto& [name, bytes] : members_) {
        out += name + " " + std::to_string(bytes.size()) + "\n";
        out += bytes;
        out += '\n';
    }
    return out;
}

} // namespace tq::screen
