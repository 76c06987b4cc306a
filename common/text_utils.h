// Line reader, field splitter, trimming, word wrap, name reordering and the random draw.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

class open_file;

/// A list of texts for the list picker: element 0 is unused, items are 1 to count.
using item_list = std::vector<std::string>;

/// Reads one line of at most n characters into buffer (emptied first). A longer line
/// continues at the next call; a NUL byte ends the line's text. Returns 1 when a line
/// (possibly empty) was read, 0 at end of file.
int read_line(std::string& buffer, int n, open_file& file);

/// Splits at the separator. An empty text gives one empty field; an empty last field is
/// dropped ("a,b," gives two fields); every field is cut to 99 characters.
std::vector<std::string> split_fields(std::string_view text, char separator);

/// Removes trailing, then leading spaces (0x20 only).
void trim_spaces(std::string& text);

/// The text without its leading and trailing spaces.
std::string trimmed(std::string_view text);

/// Breaks the text at spaces into lines for a width W (at most 108); at least one line.
std::vector<std::string> wrap_text(std::string_view text, int width);

/// "Mary Ann Jones" becomes "Jones, Mary Ann"; a name without a space stays as it is.
void last_name_first(std::string& name);

/// Draws c values without repetition from the first n entries of pool into out, using the
/// program's generator with the index r * n / 32768. The pool is changed.
void draw_random(std::span<int> pool, int n, int c, std::span<int> out);

} // namespace tq
