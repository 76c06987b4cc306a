// Colour set-up and colour pairs for the EGA colours.
#include "screen/term/terminal_palette.h"

#include "screen/model/bitmap.h"

namespace tq::screen::term {

// Settles the colour depth from what the terminal reports, then turns pairs of EGA colours into
// ncurses attributes and pair numbers. Until start has run, depth_ is none and style_of yields
// only normal or reverse. Pairs are allocated on first use and kept in pairs_, which restore
// leaves alone.
void terminal_palette::start() {
    if (!has_colors() || start_color() == ERR) return;
    depth_ = depth_for(COLORS, can_change_color());
    if (depth_ == colour_depth::settable && !set_palette()) depth_ = colour_depth::xterm256;
}

void terminal_palette::restore() {
    if (depth_ == colour_depth::settable) set_palette();
}

// Stops at the first colour refused; start then falls back to the fixed 256 colours.
bool terminal_palette::set_palette() {
    for (int i = 0; i < 16; ++i) {
        rgb c = ega_palette()[i];
        if (init_extended_color(16 + i, palette_level(c.r), palette_level(c.g),
                                palette_level(c.b)) == ERR)
            return false;
    }
    return true;
}

cell_style terminal_palette::style_of(int foreground, int background) {
    foreground &= 15;
    background &= 15;
    cell_style style;
    if (depth_ == colour_depth::none) {
        // Dark grey, 8, counts as dark although it lies above 7.
        bool light = background == 7 || background >= 9;
        style.attributes = light ? A_REVERSE : A_NORMAL;
        return style;
    }
    if (depth_ == colour_depth::eight && foreground >= 8) style.attributes = A_BOLD;
    // Keyed by terminal colours, not EGA ones, so at eight colours foregrounds 4 and 12 share one
    // pair.
    std::pair key{terminal_colour(foreground, depth_), terminal_colour(background, depth_)};
    auto found = pairs_.find(key);
    if (found != pairs_.end()) {
        style.pair = found->second;
        return style;
    }
    // Numbering starts at 1 because ncurses reserves pair 0 for the default colours, which is also
    // what a failed allocation leaves in the style.
    int number = static_cast<int>(pairs_.size()) + 1;
    if (number < COLOR_PAIRS && init_extended_pair(number, key.first, key.second) != ERR) {
        pairs_.emplace(key, number);
        style.pair = number;
    }
    return style;
}

} // namespace tq::screen::term
