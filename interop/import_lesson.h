// tqimport's work: a question file read, turned into a lesson and written into the course.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tq::interop {

enum class bank_format { gift, aiken };

/// Aiken when the text has an "ANSWER:" line and no "{", else GIFT.
bank_format guess_format(std::string_view text);

struct import_request {
    std::string file_name;   // for messages and the default title
    std::string subject;     // the prefix, matched ignoring case against the subject list
    std::optional<int> lesson;
    bool replace = false;    // lesson N may be replaced
    std::optional<std::string> title, description; // UTF-8
    std::optional<bank_format> format;
    bool check_only = false; // report, write nothing
};

/// Lesson titles and descriptions hold at most this many characters.
inline constexpr std::size_t title_limit = 34;
inline constexpr std::size_t description_limit = 64;

/// Reads the question file's text and writes it as a lesson of the subject in the course
/// folder of the installed file service: lesson N, or one more than the highest lesson of the
/// subject; the title from the request, else the one a TQ export wrote, else the last part of
/// the file's category, else the file name; the description from the request, else the one a
/// TQ export wrote, else "Questions from FILE". A letter code page 437 lacks is written
/// without its marks, and each text so written named on `err` with its line. Every question
/// left out goes to `err` as "FILE:LINE: REASON"; the result to `out`. Nothing is written when
/// the subject is not in the subject list, the lesson exists (unless `replace`), fewer than
/// ten questions can be held, or a title or description will not fit. The subject's lesson
/// catalogue is deleted so that it is rebuilt with the new lesson. Returns the exit status:
/// 0 written (or checked), 1 nothing written.
int import_questions(std::string_view text, const import_request& request, std::ostream& out,
                     std::ostream& err);

} // namespace tq::interop
