// Reading and writing data files whole, line by line.
#include "data/line_files.h"

#include <algorithm>

#include "platform/line_reader.h"
#include "platform/machine.h"
#include "text/text_utils.h"

namespace tq {

// Offers two ways to read a file. read_lines takes text through read_line under a length limit,
// while read_stored_lines cuts the result of stored_bytes after each LF, so its pieces joined
// again give the same bytes. For writing, text_file_bytes builds the whole content in memory
// before one replace call.
std::optional<std::vector<std::string>> read_lines(std::string_view name, int length,
                                                   int max_lines) {
    auto file = files().open(name, file_mode::read);
    if (!file) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    // The count is tested first, so no further line is consumed once max_lines is reached.
    while (static_cast<int>(lines.size()) < max_lines && read_line(line, length, *file))
        lines.push_back(line);
    return lines;
}

std::optional<std::vector<std::string>> read_stored_lines(std::string_view name) {
    const auto bytes = stored_bytes(name);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes->size();) {
        // Without another LF, find gives npos and min picks the last index: "a\nb" yields "a\n",
        // then "b". The loop condition rules out size 0, so size() - 1 cannot wrap.
        const std::size_t end = std::min(bytes->find('\n', start), bytes->size() - 1) + 1;
        lines.push_back(bytes->substr(start, end - start));
        start = end;
    }
    return lines;
}

std::optional<std::string> stored_bytes(std::string_view name) {
    auto file = files().open(name, file_mode::read, file_kind::binary);
    if (!file) return std::nullopt;
    std::string bytes;
    for (int c; (c = file->get()) >= 0;) bytes += static_cast<char>(c);
    return bytes;
}

std::string stored_line_text(std::string_view stored) {
    if (!stored.empty() && stored.back() == '\n') stored.remove_suffix(1);
    // CR is tested after LF is gone, so "a\r\n" becomes "a".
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
