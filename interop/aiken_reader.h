// The Aiken question format: multiple-choice questions, one choice a line, then "ANSWER:".
#pragma once

#include <string_view>

#include "interop/question_bank.h"

namespace tq::interop {

/// Reads an Aiken file (UTF-8, with or without a byte order mark, LF or CR LF line ends):
/// each question is its text (its first line, and any further lines before the choices),
/// then its choices, one a line as a capital letter, "." or ")", a space and the text, then
/// "ANSWER: " and the letter of the right choice. A question whose two choices are True and
/// False is a true/false question. Blank lines may stand anywhere. A question
/// without its "ANSWER:" line, or whose answer names no choice, is refused with its line.
question_bank read_aiken(std::string_view text);

} // namespace tq::interop
