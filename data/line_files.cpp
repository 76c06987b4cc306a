// Reading and writing data files whole, line by line.
#include "data/line_files.h"

#include <utility>

#include "common/text_utils.h"
#include "platform/machine.h"

namespace tq {

// Moves whole files between disk and lists of lines, in two forms. The text form limits line
// length and drops line ends, for readers that want fields; the stored form keeps each byte, so a
// rewrite can join untouched lines again unchanged. Writing builds all bytes in memory before a
// single replace.
std::optional<std::vector<std::string>> read_lines(std::string_view name, int length,
                                                   int max_lines) {
    auto file = files().open(name, file_mode::read);
    if (!file) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (static_cast<int>(lines.size()) < max_lines && read_line(line, length, *file))
        lines.push_back(line);
    return lines;
}

std::optional<std::vector<std::string>> read_stored_lines(std::string_view name) {
    auto file = files().open(name, file_mode::read, file_kind::binary);
    if (!file) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    // The value stays an int so that the negative end mark is told apart from a byte.
    for (int c; (c = file->get()) >= 0;) {
        line += static_cast<char>(c);
        if (c == '\n') lines.push_back(std::exchange(line, {}));
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string stored_line_text(std::string_view stored) {
    // The LF must go first, as the CR stands before it: "ab\r\n" becomes "ab\r", then "ab".
    if (!stored.empty() && stored.back() == '\n') stored.remove_suffix(1);
    if (!stored.empty() && stored.back() == '\r') stored.remove_suffix(1);
    return std::string(stored.substr(0, stored.find('\0')));
}

std::string text_file_bytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

bool replace_text_file(std::string_view name, const std::vector<std::string>& lines) {
    return files().replace(name, text_file_bytes(lines));
}

} // namespace tq
