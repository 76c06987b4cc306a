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

namespace {

std::string read_console_line(std::size_t keep, bool echo) {
    constexpr std::size_t line_limit = 79;
    std::string line;
    line.reserve(line_limit + 1); // one buffer for the whole line: no stale copies
    for (;;) {
        int c = con().read_byte();
        if (c == protocol::reply_end) break;
        bool remove = c == protocol::dos::backspace;
        if (c == protocol::dos::extended) remove = con().read_byte() == protocol::dos::left;
        if (remove) {
            if (!line.empty()) {
                line.pop_back();
                if (echo) con().write("\b \b");
            }
        } else if (c != protocol::dos::extended && line.size() < line_limit) {
            line += static_cast<char>(c);
            if (echo) con().write(std::string(1, static_cast<char>(c)));
        }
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

} // namespace tq
