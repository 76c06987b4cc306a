// A stand-in for the screen manager in unit tests: records every framed command the program
// writes and feeds the program's console input from a script of replies and keys.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace tq::testing {

class fake_screen : public console {
public:
    /// Queues a reply line: the text followed by a carriage return.
    fake_screen& reply(std::string_view text);
    /// Queues several reply lines in order.
    fake_screen& replies(std::initializer_list<std::string_view> texts);
    /// Queues raw key bytes (a DOS code; 0 then the scan code for an extended key).
    fake_screen& keys(std::string_view bytes);

    /// Every command text received, in order, without its framing.
    const std::vector<std::string>& commands() const { return commands_; }
    /// Console text written outside frames (the echo of replies).
    const std::string& echo() const { return echo_; }
    /// Forgets the commands and echo recorded so far.
    void clear_record();
    /// From now on read_up_to hands out at most `size` bytes at a time, as input that arrives
    /// in pieces (by default all that is queued up to the end asked for).
    void arrive_in_pieces_of(std::size_t size) { piece_size_ = size; }
    /// Bytes of input not yet read by the program.
    std::size_t unread() const { return input_.size(); }

    void write(std::string_view bytes) override;
    int read_byte() override; // throws input_closed when the script is used up
    std::string read_up_to(char end) override;
    bool key_waiting(int timeout_ms) override;

private:
    std::deque<unsigned char> input_;
    std::vector<std::string> commands_;
    std::string echo_;
    std::string partial_; // bytes of a frame not yet complete
    bool in_frame_ = false;
    std::size_t piece_size_ = std::string::npos;
};

/// The title and the message of every message box shown so far, as "TITLE: line line ...".
std::vector<std::string> message_boxes(const fake_screen& screen);

} // namespace tq::testing
