// The console: framed commands out to the screen manager, keyboard bytes in.
#pragma once

#include <memory>
#include <string_view>

namespace tq {

/// Thrown when the console input has ended (the screen manager went away).
/// `main` catches it and ends the program with a non-zero status.
struct input_closed {};

class console {
public:
    virtual ~console() = default;
    /// Writes the bytes in one write and flushes them before returning.
    virtual void write(std::string_view bytes) = 0;
    /// Reads one byte of keyboard input, unechoed, waiting for it.
    /// An extended key arrives as 0 followed by its scan code.
    /// Throws input_closed at end of input.
    virtual int read_byte() = 0;
    /// True when a byte can be read at once; waits at most timeout_ms for one.
    /// End of input counts as a waiting key (so that the next read ends the program).
    virtual bool key_waiting(int timeout_ms) = 0;
};

/// The console on two descriptors (standard input and output by default). Reads take one byte
/// at a time so that a child program started later finds all input not yet read. A write
/// that fails because the other end is gone throws input_closed too.
std::unique_ptr<console> make_stdio_console(int input_fd = 0, int output_fd = 1);

} // namespace tq
