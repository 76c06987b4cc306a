// What both programs do first: take the command line, install the real machine services and
// set up the screen manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace tq {

/// Installs the real services, text printouts set by `setter`, and sets the run state from
/// the command line: the arguments (passed on to tqman) and the CGA display when the first
/// one is "6". Settings passed over because another account could change their file are
/// told on standard error (not again by a manager that the student program started).
void set_up_program(int argc, char** argv, std::shared_ptr<text_setter> setter);

/// True when the program's arguments ask for the CGA display: the first one is its video
/// mode, "6".
bool cga_display_asked(const std::vector<std::string>& arguments);

/// Sets up the screen manager for the display: initial options, video mode, the screen
/// library of the display, the mouse. The student program does it at start-up; the manager
/// program only when it runs on its own, without the student program before it.
void set_up_screen_manager(bool cga);

} // namespace tq
