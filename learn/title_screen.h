// The title screen of the student program: start-up, the title loop and shut-down.
#pragma once

#include <string>
#include <vector>

namespace tq {

/// The program's main routine: sets up the screen manager for the display the first argument
/// selects ("6": CGA), shows the title picture and answers keys and clicks until ESC, then
/// sets text mode and deletes the temporary files. Returns when the program is to end.
void run_title_screen(const std::vector<std::string>& arguments);

/// What the title screen does for a key code (plain or extended, compared as they come; 256
/// for a left click) with the pointer at x, y (y doubled on CGA).
enum class title_action { about_maker, about_product, leave, main_menu };
title_action title_choice(int code, int x, int y);

} // namespace tq
