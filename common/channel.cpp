// Framed commands out, echoed reply lines in.
#include "common/channel.h"

#include <string>

#include "platform/machine.h"
#include "platform/protocol.h"

namespace tq {

void send_command(std::string_view text) {
    std::string frame(protocol::frame_start, sizeof protocol::frame_start);
    for (char c : text) frame += (c == protocol::frame_end) ? ' ' : c;
    frame += protocol::frame_end;
    con().write(frame);
}

void open_wait_message(bool drawn_whole) {
    if (drawn_whole) send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,WAITMESS.IMG,9,9");
    if (drawn_whole) send_command("OPTION,EFFECT,VISIBLE");
    con().flush();
}

namespace {

// The line is taken in the pieces that arrive together; what a piece stores is echoed in one
// write before the next piece is waited for.
std::string read_console_line(std::size_t keep, bool echo) {
    constexpr std::size_t line_limit = 79;
    std::string line;
    line.reserve(line_limit + 1); // one buffer for the whole line: no stale copies
    bool extended = false; // the previous byte began an extended key
    for (bool ended = false; !ended;) {
        std::string echoed;
        for (char byte : con().read_up_to(protocol::reply_end)) {
            const int c = static_cast<unsigned char>(byte);
            const bool remove = extended ? c == protocol::dos::left : c == protocol::dos::backspace;
            if (!extended && c == protocol::reply_end) {
                ended = true;
            } else if (remove) {
                if (!line.empty()) {
                    line.pop_back();
                    echoed += "\b \b";
                }
            } else if (!extended && c != protocol::dos::extended && line.size() < line_limit) {
                line += byte;
                echoed += byte;
            }
            extended = !extended && c == protocol::dos::extended;
        }
        if (echo && !echoed.empty()) con().write(echoed);
    }
    if (line.size() > keep) line.resize(keep);
    return line;
}

} // namespace

std::string read_reply(std::size_t keep) { return read_console_line(keep, true); }

std::string read_secret_reply(std::size_t keep) { return read_console_line(keep, false); }

void display_field(std::string_view name, std::string_view value) {
    std::string text = "DISPLAY,";
    text += name;
    text += '=';
    text += value;
    send_command(text);
}

void set_video_mode(int mode) { send_command("MODE," + std::to_string(mode)); }

} // namespace tq
