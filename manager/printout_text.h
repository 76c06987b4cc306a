// Building the text of a printer printout and sending it to the printer as one job.
#pragma once

#include <string>
#include <string_view>

namespace tq {

/// Printer lines end in LF CR; a page ends with a form feed.
inline constexpr std::string_view printer_line_end = "\n\r";
inline constexpr char form_feed = '\f';

/// Appends the text and `ends` line ends.
void add_line(std::string& out, std::string_view text, int ends = 1);

/// Appends `count` line ends.
void add_line_ends(std::string& out, int count);

/// A number as the printouts set it in front of an entry: one space before 1 to 9, so that
/// they line up with 10 and above.
std::string entry_number(int number);

/// Appends a question after its entry number ("    %c%d.  %s"), broken into lines of 58: the
/// first line and a second one indented under it; further lines are left out. Returns the
/// lines added.
int add_numbered_question(std::string& out, std::string_view question, int number);

/// Writes the bytes to the printer as one job.
void print_out(std::string_view bytes);

/// The printing notice shown while a printout is made: opened at row 9, column 9 (with the
/// visual effects off while it opens when `quietly`), closed again with "CLOSE".
void open_printing_notice(bool quietly);

} // namespace tq
