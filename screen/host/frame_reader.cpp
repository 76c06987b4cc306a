// Framing of the console channel.
#include "screen/host/frame_reader.h"

#include "platform/protocol.h"

namespace tq::screen {

namespace {
constexpr std::size_t longest_command = 4096; // a longer text is cut; the frame still ends
}

// The state lives in members, so a frame split over several calls carries on where it stopped.
std::vector<std::string> frame_reader::feed(std::string_view bytes) {
    std::vector<std::string> done;
    const auto& start = protocol::frame_start;
    for (char b : bytes) {
        if (inside_) {
            if (b == protocol::frame_end) {
                done.push_back(std::move(text_));
                text_.clear();
                inside_ = false;
            } else if (text_.size() < longest_command) {
                text_ += b;
            }
            continue;
        }
        if (b == start[matched_]) {
            if (++matched_ == 3) {
                inside_ = true;
                matched_ = 0;
            }
        } else {
            // The byte that breaks a match may itself begin a frame: after 0x13 0x13 the count
            // stays 1, and 0xFF 0x01 still opens the frame.
            matched_ = b == start[0] ? 1 : 0;
        }
    }
    return done;
}

} // namespace tq::screen
