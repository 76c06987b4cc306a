// Reading a text file line by line, as every reader of the course files does.
#pragma once

#include <string>

namespace tq {

class open_file;

/// Reads one line of at most n characters into buffer (emptied first). A longer line
/// continues at the next call; a NUL byte ends the line's text. Returns 1 when a line
/// (possibly empty) was read, 0 at end of file.
int read_line(std::string& buffer, int n, open_file& file);

} // namespace tq
