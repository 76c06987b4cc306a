// Picture printing through the printer kit.
#pragma once

#include <string>

#include "printkit/kit.h"

namespace tq {

/// Shows the printable picture file and prints it with the caption.
void print_picture(const std::string& picture_file, const std::string& caption);

/// The last column and the last row of the display, from the video mode: 639 and 349 on
/// EGA, 639 and 199 on CGA, 0 in any other mode.
int screen_max_x();
int screen_max_y();

/// A pixel source answering the colour numbers of the screen. It reads the screen a band of
/// whole rows at a time, so printing an area asks the screen manager a few times, not once a
/// pixel; each source keeps its own band, so a picture shown after it was made is read anew
/// by the next one.
printkit::pixel_source screen_pixels();

/// -1 when a key was typed and it is Escape, otherwise 0; another key is taken and dropped.
int print_abort_check();

} // namespace tq
