// The console: framed commands out to the screen manager, keyboard bytes in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tq {

/// Thrown when the console input has ended (the screen manager went away).
/// `main` catches it and ends the program with a non-zero status.
struct input_closed {};

class console {
public:
    virtual ~console() = default;
    /// Writes the bytes whole: they may be held back and go out later together with other
    /// writes, but never in pieces.
    virtual void write(std::string_view bytes) = 0;
    /// Sends what write() has held back. The console's own reads and key_waiting send it
    /// first; whatever else waits or hands over calls flush_console_output().
    virtual void flush() {}
    /// Reads one byte of keyboard input, unechoed, waiting for it.
    /// An extended key arrives as 0 followed by its scan code.
    /// Throws input_closed at end of input.
    virtual int read_byte() = 0;
    /// Reads the bytes that can be had at once, up to and including the first `end`, waiting
    /// for at least one; never anything beyond `end`, which a child program started later
    /// must still find. Throws input_closed at end of input.
    virtual std::string read_up_to(char /*end*/) { return std::string(1, static_cast<char>(read_byte())); }
    /// True when a byte can be read at once; waits at most timeout_ms for one.
    /// End of input counts as a waiting key (so that the next read ends the program).
    virtual bool key_waiting(int timeout_ms) = 0;
};

/// Sends what the installed console holds back (machine.cpp), so that the screen manager
/// never waits for a command that sits in a buffer. Called before a device request, a wait
/// of the clock or the folder lock, a child program or a printer write; a program that ends
/// sends it as its console is destroyed. Nothing happens when no console is installed.
void flush_console_output();

/// The console on two descriptors (standard input and output by default). No read takes input
/// beyond what the caller asked for, so that a child program started later finds all input not
/// yet read: bytes are read one at a time, except that on a socket read_up_to looks at what
/// has arrived and takes a whole line. Writes are gathered (up to 64 KiB) and sent in one
/// write when the console reads, tests for a key, is flushed or is destroyed. A write that
/// fails because the other end is gone throws input_closed too.
std::unique_ptr<console> make_stdio_console(int input_fd = 0, int output_fd = 1);

} // namespace tq
