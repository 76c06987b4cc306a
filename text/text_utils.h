// Field splitter, trimming, word wrap and name reordering: plain text in, plain text out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tq {

/// A list of texts for the list picker: element 0 is unused, items are 1 to count.
using item_list = std::vector<std::string>;

/// Splits at the separator. An empty text gives one empty field; an empty last field is
/// dropped ("a,b," gives two fields); every field is cut to 99 characters.
std::vector<std::string> split_fields(std::string_view text, char separator);

/// split_fields without copies: the fields, views into the text, appended to `fields`; how
/// many there are.
std::size_t split_field_views(std::string_view text, char separator,
                              std::vector<std::string_view>& fields);

/// Removes trailing, then leading spaces (0x20 only).
void trim_spaces(std::string& text);

/// The text without its leading and trailing spaces.
std::string trimmed(std::string_view text);

/// Breaks the text at spaces into lines for a width W (at most 108); at least one line.
std::vector<std::string> wrap_text(std::string_view text, int width);

/// "Mary Ann Jones" becomes "Jones, Mary Ann"; a name without a space stays as it is.
void last_name_first(std::string& name);

} // namespace tq
