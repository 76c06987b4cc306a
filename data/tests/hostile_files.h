// Runs every reader of the course data over one file's bytes, placed under each data file
// name: shared by the table of hostile files and the fuzz target.
#pragma once

#include <string_view>

#include "tests/support/test_machine.h"

namespace tq::testing {

/// Writes the bytes as the lesson, player, index, catalogue, subject list, study and puzzle
/// files of a fresh course folder and runs their readers (and the score writer) over them.
void read_everything(test_machine& m, std::string_view bytes);

} // namespace tq::testing
