// A lesson written back as GIFT.
#pragma once

#include <string>
#include <string_view>

#include "data/lesson_file.h"

namespace tq::interop {

/// The lesson as a GIFT file in UTF-8: a comment naming the lesson file, the title and the
/// description as "// tq title:" and "// tq description:" comments, the title again as
/// "$CATEGORY:", then each item as a question named by its number, blank lines between them,
/// after comments that tqimport reads back and other GIFT readers pass over: "// tq code:"
/// (the item's number and its letters of use and must flag), "// tq prompt:" and, when it has
/// one, "// tq picture:". A fill-in item gives a short answer ("=" for each accepted answer, the
/// wildcard "*text" as "*text*"); a choice of "True" and "False" a true/false question with
/// the remark of the wrong choice; any other choice item a multiple choice, each wrong answer's
/// remark as its feedback. GIFT's special characters are escaped.
std::string write_gift(const lesson_file_contents& lesson, std::string_view source_name);

} // namespace tq::interop
