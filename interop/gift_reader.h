// The GIFT question format: questions separated by blank lines, answers in braces.
#pragma once

#include <string_view>

#include "interop/question_bank.h"

namespace tq::interop {

/// Reads a GIFT file (UTF-8, with or without a byte order mark, LF or CR LF line ends).
/// Lines beginning with "//" are comments; "$CATEGORY:" names the category (the first one is
/// kept). The comments a TQ export writes before a question, "// tq KEY: value", give the
/// lesson's title and description (keys "title", "description") and the item's code,
/// prompt and picture ("code", "prompt", "picture"). A question is an optional "::title::" and "[format]" ("[html]" loses its tags), its
/// text and one answer block "{...}"; text after the block makes a missing-word question,
/// shown with "_____" in the block's place. "\~ \= \# \{ \} \: \\" stand for the character,
/// "\n" for a line break. Understood: multiple choice ("=" right, "~" wrong), short answer
/// ("=" only), true/false ("T", "TRUE", "F", "FALSE"), a single exact number, each answer's
/// "#feedback" (a general "####feedback" is not kept); "%100%" counts as right, "%0%" and
/// below as wrong. Everything else is refused with its line: essays, matching, numeric
/// ranges, descriptions, partial credit, several right answers, a second answer block.
question_bank read_gift(std::string_view text);

} // namespace tq::interop
