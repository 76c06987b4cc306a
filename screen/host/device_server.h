// The screen manager's side of the device channel: answers one request line of the
// protocol in platform/protocol.h against the screen model and the mouse state.
#pragma once

#include <string>
#include <string_view>

#include "screen/front_end.h"
#include "screen/model/screen_model.h"

namespace tq::screen {

/// The pointer as the program sees it, in pixels of the screen.
struct pointer {
    int x = 0, y = 0;
    int buttons = 0;
    bool latched_click = false; // a click not yet reported by a read
    bool shown = false;
    /// Places the pointer in the middle of a cell.
    void move_to_cell(int row, int column, int cell_height);
};

class device_server {
public:
    device_server(screen_model& screen, front_end& front);
    /// The answer line (without its line end) to one request line.
    std::string answer(std::string_view request);
    /// A left click at a cell while the program is not in input: the pointer moves there,
    /// and while the program waits for a key the click is latched for its next read. A
    /// program that never reset the mouse never reads it, so nothing is latched for it (a
    /// latched click holds back the keys).
    void click(int row, int column, int cell_height);

    pointer mouse;
    /// The program waits for one raw key ("KEYWAIT 1" until "KEYWAIT 0" or a key is sent).
    bool key_wait = false;

private:
    std::string busy_key();
    std::string write_cell(std::string_view arguments);
    std::string read_pixels(std::string_view arguments);

    screen_model& screen_;
    front_end& front_;
    bool mouse_reset_ = false;
};

} // namespace tq::screen
