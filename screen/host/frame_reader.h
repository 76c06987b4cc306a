// Splits the console output of a program into command texts: bytes 0x13 0xFF 0x01, the
// text, 0x01. Bytes outside frames (the echo of replies) are dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tq::screen {

class frame_reader {
public:
    /// Feeds bytes as they arrive; the commands completed by them, in order.
    std::vector<std::string> feed(std::string_view bytes);

private:
    int matched_ = 0; // bytes of the frame start seen so far
    bool inside_ = false;
    std::string text_;
};

} // namespace tq::screen
