// Reading a text file line by line.
#include "platform/line_reader.h"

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

} // namespace tq
