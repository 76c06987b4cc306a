// What both programs do first: take the command line and install the real machine services.
#pragma once

namespace tq {

/// Installs the real services and sets the run state from the command line: the arguments
/// (passed on to tqman) and the CGA display when the first one is "6".
void start_program(int argc, char** argv);

} // namespace tq
