// Services the programs take from the hardware: mouse, video mode, character cells,
// screen pixels, speaker, and the notice that a raw key is awaited. Under `tqscreen` they go
// over the device channel; standalone there is no mouse and the speaker is silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tq {

struct mouse_state {
    int x = 0, y = 0; // pixels of the screen
    int buttons = 0;  // bit 0 left, bit 1 right
};

class device {
public:
    virtual ~device() = default;
    /// Resets the mouse driver; true when a mouse is present.
    virtual bool mouse_reset() = 0;
    virtual void mouse_show(bool on) = 0;
    virtual mouse_state mouse_read() = 0;
    /// The current video mode (3, 6 or 16).
    virtual int video_mode() = 0;
    /// Writes one character cell (1-based row and column) with a PC attribute.
    virtual void write_cell(int row, int column, unsigned char character,
                            unsigned char attribute) = 0;
    /// Colour indices (0-15) of a rectangle of screen pixels, row by row.
    virtual std::vector<std::uint8_t> read_pixels(int x, int y, int width, int height) = 0;
    /// Sounds the speaker at hz; 0 silences it.
    virtual void tone(int hz) = 0;
    /// Tells the screen manager that the program waits (true) or stopped waiting (false) for
    /// one raw key on the console.
    virtual void key_wait(bool waiting) = 0;
    /// Takes a key typed while the program is busy, without waiting: its DOS code (0 for an
    /// extended key, whose scan code is dropped), or -1 when no key is waiting.
    virtual int key_check() = 0;
    /// True when a key typed meanwhile waits for the program's next input; the key is left
    /// for that input. A sound stops short for it, so that what the key asks for comes at once.
    virtual bool key_pending() = 0;
    /// A short notice for the user (where a printout went), shown on the bottom line for a
    /// few seconds over the screen, which it does not change.
    virtual void notice(std::string_view text) = 0;
    /// Within a key wait, blocks until a raw key was forwarded to the console or a click
    /// arrived; returns at once on a device that has no screen manager behind it.
    virtual void wait_for_input() = 0;
};

/// The device of a program running alone: no mouse, nothing drawn, pixels all 0, a silent
/// speaker, no keys while busy, no notices, and the video mode of the display flag (6 for
/// CGA, else 16).
std::unique_ptr<device> make_standalone_device(bool cga);

/// The device over the channel socket `fd` of the screen manager (see platform/protocol.h).
/// A channel that fails (the screen manager went away) throws input_closed.
std::unique_ptr<device> make_device_channel(int fd);

} // namespace tq
