// The wire between the programs and the screen manager `tqscreen`.
// Both sides include this header: change a value here and both stay in step.
#pragma once

#include <string_view>

namespace tq::protocol {

// Console channel: a command is 0x13 0xFF 0x01, the text, 0x01, in one write.
inline constexpr char frame_start[] = {'\x13', '\xFF', '\x01'};
inline constexpr char frame_end = '\x01';
// A reply is the text followed by a carriage return, written to the program's stdin.
inline constexpr char reply_end = '\r';

// The video modes: what "MODE,n" sets, "VIDEO" answers and a program's first argument
// selects ("6" for the CGA display).
namespace video_mode {
inline constexpr int text = 3; // 80 x 25 characters, drawn like EGA
inline constexpr int cga = 6;  // 640 x 200 pixels, two colours
inline constexpr int ega = 16; // 640 x 350 pixels, sixteen colours
} // namespace video_mode

// Environment variable naming the descriptor of the device channel socket.
inline constexpr const char* device_fd_variable = "TQ_DEVICE_FD";

// Three-character key names that end input.
namespace keys {
inline constexpr std::string_view ret = "RET", esc = "ESC", tab = "TAB", backtab = "BAT",
                                  up = "UPA", down = "DNA", left = "LEA", right = "RIA",
                                  page_up = "PGU", page_down = "PGD", home = "HOM", end = "END",
                                  f10 = "FK0";
// F1 to F9 are "FK1" .. "FK9".
} // namespace keys

// DOS key codes forwarded as raw keys: a plain key is its byte; an extended key is
// 0 followed by its scan code.
namespace dos {
inline constexpr int backspace = 8, tab = 9, enter = 13, escape = 27;
inline constexpr int extended = 0;
inline constexpr int f1 = 59, f9 = 67, f10 = 68;
inline constexpr int home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79,
                     down = 80, page_down = 81, insert = 82, del = 83;
inline constexpr int shift_tab = 15;
inline constexpr int alt_q = 16, alt_o = 24, alt_h = 35, alt_c = 46;
} // namespace dos

// Device channel: one request line from the program, one answer line back ("\n" ends both;
// the program also accepts "\r\n"). Numbers are decimal. The program reads its answers one
// byte at a time, so that the socket can be shared with a child program it waits for.
//   "MOUSE RESET"        -> "1" when a mouse is present, "0" otherwise
//   "MOUSE SHOW 1|0"     -> "OK"
//   "MOUSE READ"         -> "x y buttons" (pixels of the screen; buttons bit 0 left, bit 1
//                           right; a click is latched until one read has reported it down)
//   "VIDEO"              -> the current video mode number (see video_mode)
//   "CELL row col char attr" -> "OK"  (writes one character cell, 1-based row and column)
//   "PIXELS x y w h"     -> w*h hexadecimal digits, one colour index (0-15) per pixel, row by row
//   "TONE hz"            -> "OK"  (hz 0 silences the speaker)
//   "KEYWAIT 1|0"        -> "OK"  (1: the program waits for one raw key; 0: it stopped waiting)
//   "KEY"                -> "-1" when no key was typed, else takes the key typed first and
//                           answers its DOS code ("27"; "0 59" for an extended key); for a
//                           busy program that looks for Escape, such as picture printing
//   "KEYPENDING"         -> "1" when a key typed meanwhile waits for the program's next input,
//                           "0" otherwise; the key stays where it is (a sound stops short)
//   "NOTICE text"        -> "OK"  (a notice for the user, such as where a printout went: shown
//                           on the bottom line for a few seconds, over the screen, which it
//                           leaves unchanged)
//   "INPUTWAIT"          -> "OK"  once the wait announced by "KEYWAIT 1" has a raw key forwarded
//                           or a click latched (at once when it has one already): a program that
//                           waits for a key or a click blocks on it instead of polling the mouse
// tqscreen's side: an unknown or malformed request gets an empty line. A CELL attribute
// with bit 7 set draws exclusive-or (a second such write at the cell takes the mark away).
// PIXELS gives colour indices 0-15 on EGA and 0 or 1 on CGA; points off the screen are 0.
// A wait announced by "KEYWAIT 1" ends with "KEYWAIT 0", with the one raw key forwarded, or
// with a "MOUSE READ" that reported a click: the program announces each new wait.
namespace device {
inline constexpr std::string_view mouse_reset = "MOUSE RESET";
inline constexpr std::string_view mouse_show = "MOUSE SHOW";
inline constexpr std::string_view mouse_read = "MOUSE READ";
inline constexpr std::string_view video = "VIDEO";
inline constexpr std::string_view cell = "CELL";
inline constexpr std::string_view pixels = "PIXELS";
inline constexpr std::string_view tone = "TONE";
inline constexpr std::string_view key_wait = "KEYWAIT";
inline constexpr std::string_view key = "KEY";
inline constexpr std::string_view key_pending = "KEYPENDING";
inline constexpr std::string_view notice = "NOTICE";
inline constexpr std::string_view input_wait = "INPUTWAIT";
inline constexpr std::string_view ok = "OK";
} // namespace device

} // namespace tq::protocol
