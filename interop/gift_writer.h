// A lesson written back as GIFT.
#pragma once

#include <string>
#include <string_view>

#include "data/lesson_file.h"

namespace tq::interop {

/// The lesson as a GIFT file in UTF-8: a comment naming the lesson and its description, the
/// title as "$CATEGORY:", then each item as a question named by its number, blank lines
/// between them. A fill-in item gives a short answer ("=" for each accepted answer, the
/// wildcard "*text" as "*text*"); a choice of "True" and "False" a true/false question with
/// the remark of the wrong choice; any other choice item a multiple choice, each wrong answer's
/// remark as its feedback. GIFT's special characters are escaped. What GIFT has no place for
/// (the item's prompt, picture, practice or test use and must flag) is not written.
std::string write_gift(const lesson_file_contents& lesson, std::string_view source_name);

} // namespace tq::interop
