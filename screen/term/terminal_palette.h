// The EGA colours on the running terminal: sets up its colours once (the EGA palette
// itself where the terminal lets colours be set) and hands out colour pairs.
#pragma once

#include <ncurses.h>

#include <map>
#include <utility>

#include "screen/term/colour_map.h"

namespace tq::screen::term {

struct cell_style {
    attr_t attributes = A_NORMAL;
    int pair = 0;
};

class terminal_palette {
public:
    /// Starts the terminal's colours; call once screen mode is on.
    void start();
    /// Sets the palette again after the terminal was left and taken back.
    void restore();
    colour_depth depth() const { return depth_; }
    /// How to show a foreground on a background, both EGA colours.
    cell_style style_of(int foreground, int background);

private:
    bool set_palette();

    colour_depth depth_ = colour_depth::none;
    std::map<std::pair<int, int>, int> pairs_;
};

} // namespace tq::screen::term
