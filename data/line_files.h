// Whole-file helpers of the data readers and writers: reading a text file's lines with a
// length limit, and the bytes of lines in DOS text form for the file service's replace.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

/// A line length for reading lines that are written back: longer than any line of the data
/// files, so that no line is split in two when a file is rewritten.
inline constexpr int whole_line_length = 1 << 16;

/// Up to max_lines lines of the text file, each read with `read_line` up to length characters
/// (a longer line continues as the next one). nullopt when the file cannot be opened.
std::optional<std::vector<std::string>> read_lines(std::string_view name, int length,
                                                   int max_lines = INT_MAX);

/// The lines of the file exactly as stored, each with its line end ("\n", or "\r\n"); the last
/// one may have none. nullopt when the file cannot be opened. A rewrite copies the lines it
/// does not change from here, byte for byte, whatever their length or content.
std::optional<std::vector<std::string>> read_stored_lines(std::string_view name);

/// The bytes of the file as stored; nullopt when it cannot be opened (there is none). An
/// editor keeps what it loaded, to notice before it saves that another program changed it.
std::optional<std::string> stored_bytes(std::string_view name);

/// The text of a stored line as a text reader sees it: without its line end, up to a NUL.
std::string stored_line_text(std::string_view stored);

/// The lines as a DOS text file holds them: each followed by CR LF.
std::string text_file_bytes(const std::vector<std::string>& lines);

/// Replaces the file whole with the lines in DOS text form.
bool replace_text_file(std::string_view name, const std::vector<std::string>& lines);

} // namespace tq
