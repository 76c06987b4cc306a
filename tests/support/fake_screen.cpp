// Frame parsing and scripted input of the fake screen manager.
#include "tests/support/fake_screen.h"

#include <string_view>

#include "platform/protocol.h"

namespace tq::testing {

// The cast to unsigned char keeps codes above 127 positive when read_byte returns them as int.
fake_screen& fake_screen::reply(std::string_view text) {
    for (char c : text) input_.push_back(static_cast<unsigned char>(c));
    input_.push_back(static_cast<unsigned char>(protocol::reply_end));
    return *this;
}

fake_screen& fake_screen::replies(std::initializer_list<std::string_view> texts) {
    for (auto t : texts) reply(t);
    return *this;
}

fake_screen& fake_screen::keys(std::string_view bytes) {
    for (char c : bytes) input_.push_back(static_cast<unsigned char>(c));
    return *this;
}

// Leaves the queued input and a half-received frame alone, so it can be called in the middle of a
// script.
void fake_screen::clear_record() {
    commands_.clear();
    echo_.clear();
}

// The state is kept between calls, so the body and end of a frame may come in later writes. The
// start mark has to arrive whole in one call, or its bytes go to the echo.
void fake_screen::write(std::string_view bytes) {
    const std::string_view start(protocol::frame_start, sizeof protocol::frame_start);
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (in_frame_) {
            char c = bytes[i++];
            if (c == protocol::frame_end) {
                commands_.push_back(partial_);
                partial_.clear();
                in_frame_ = false;
            } else {
                partial_ += c;
            }
        } else if (bytes.substr(i, start.size()) == start) {
            in_frame_ = true;
            i += start.size();
        } else {
            echo_ += bytes[i++];
        }
    }
}

int fake_screen::read_byte() {
    // Throws where a real console would wait, so a program that asks for more than the script
    // holds ends its test and doesn't hang.
    if (input_.empty()) throw input_closed{};
    int c = input_.front();
    input_.pop_front();
    return c;
}

std::string fake_screen::read_up_to(char end) {
    if (input_.empty()) throw input_closed{};
    std::string bytes;
    // Stops after the end byte, which is included, at the piece size, or when the queue is empty.
    // With pieces of 2, "YES" and its carriage return come as "YE" and then "S" with the return.
    while (!input_.empty() && bytes.size() < piece_size_) {
        bytes += static_cast<char>(input_.front());
        input_.pop_front();
        if (bytes.back() == end) break;
    }
    return bytes;
}

// True even with nothing queued; the read that follows then throws input_closed.
bool fake_screen::key_waiting(int) { return true; }

std::vector<std::string> message_boxes(const fake_screen& screen) {
    std::vector<std::string> boxes;
    for (const auto& c : screen.commands()) {
        if (c.starts_with("DISPLAY,TITLE=")) {
            // 14 is the length of "DISPLAY,TITLE=". A title "Error" and a message line "Disk full"
            // become "Error: Disk full".
            boxes.push_back(c.substr(14) + ":");
        } else if (c.starts_with("DISPLAY,MESSAGE,") && !boxes.empty()) {
            boxes.back() += " " + c.substr(c.find('=') + 1);
        }
    }
    return boxes;
}

} // namespace tq::testing
