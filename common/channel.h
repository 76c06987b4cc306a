// Commands to the screen manager and replies from it.
#pragma once

#include <string>
#include <string_view>

namespace tq {

/// Writes one framed command (0x13 0xFF 0x01, text, 0x01), whole. Commands are gathered and
/// go out together when the program next reads, waits or asks the device (console.h).
/// A 0x01 byte inside the text is written as a space so it cannot end the frame early.
void send_command(std::string_view text);

/// Opens the wait message ("OPEN,WAITMESS.IMG,9,9") and sends the commands gathered so far,
/// so that it shows while the program works; `drawn_whole` puts it between
/// "OPTION,EFFECT,INVISIBLE" and "OPTION,EFFECT,VISIBLE".
void open_wait_message(bool drawn_whole = false);

/// Reads one reply line from the console: characters until carriage return, at most 79 kept
/// and echoed; backspace and left arrow remove the last one. The result is cut to `keep`
/// characters (3 for callers that expect a key or button name).
std::string read_reply(std::size_t keep = 79);

/// As read_reply, but echoes nothing: for a secret such as a password recovered from a masked
/// field. The line is built in place, never copied; the caller wipes it after use.
std::string read_secret_reply(std::size_t keep = 79);

/// Sends "DISPLAY,name=value". The name may carry an element ("WHATIS,1").
void display_field(std::string_view name, std::string_view value);

/// Sends "MODE,n": the display takes the video mode (protocol::video_mode), clearing it.
void set_video_mode(int mode);

} // namespace tq
