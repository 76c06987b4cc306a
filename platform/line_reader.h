// Reading a text file line by line, as every reader of the course files does.
#pragma once

#include <string>
#include <string_view>

namespace tq {

class open_file;

/// Reads one line of at most n characters into buffer (emptied first). A longer line
/// continues at the next call; a NUL byte ends the line's text. Returns 1 when a line
/// (possibly empty) was read, 0 at end of file.
int read_line(std::string& buffer, int n, open_file& file);

/// A text held in memory (a file read whole, in text mode) and how far read_line has read it.
struct text_cursor {
    std::string_view text;
    std::size_t at = 0;
};

/// read_line over a text in memory: the lines it gives for a file of those bytes, found a run
/// at a time rather than a byte at a time.
int read_line(std::string& buffer, int n, text_cursor& text);

} // namespace tq
