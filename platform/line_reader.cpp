// Reading a text file line by line.
#include "platform/line_reader.h"

#include <algorithm>

#include "platform/files.h"

namespace tq {

int read_line(std::string& buffer, int n, open_file& file) {
    buffer.clear();
    bool ended_by_nul = false;
    int taken = 0;
    int c = 0;
    while (taken < n && (c = file.get()) >= 0 && c != '\n') {
        ++taken;
        if (c == '\0') ended_by_nul = true;
        if (!ended_by_nul) buffer += static_cast<char>(c);
    }
    if (taken == 0 && c < 0) return 0;
    // A line of exactly n characters owns its line feed: it does not leave an empty line behind.
    if (taken == n && n > 0 && file.peek() == '\n') file.get();
    return 1;
}

int read_line(std::string& buffer, int n, text_cursor& text) {
    buffer.clear();
    const std::string_view rest = text.text.substr(text.at);
    if (rest.empty() && n > 0) return 0;
    const std::size_t limit = std::min(rest.size(), static_cast<std::size_t>(std::max(n, 0)));
    const std::size_t line_feed = rest.substr(0, limit).find('\n');
    const bool ended_by_line_feed = line_feed != std::string_view::npos;
    const std::size_t taken = ended_by_line_feed ? line_feed : limit;
    const std::string_view line = rest.substr(0, taken);
    buffer.assign(line.substr(0, line.find('\0')));
    text.at += taken + (ended_by_line_feed ? 1 : 0);
    // As above: a line of exactly n characters owns its line feed.
    if (!ended_by_line_feed && taken == static_cast<std::size_t>(n) && n > 0 &&
        text.at < text.text.size() && text.text[text.at] == '\n')
        ++text.at;
    return 1;
}

} // namespace tq
