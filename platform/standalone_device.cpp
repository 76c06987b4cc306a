// The device of a program running without the screen manager: no mouse, a silent speaker.
#include "platform/device.h"
#include "platform/protocol.h"

namespace tq {

namespace {

// Answers device requests on the spot with fixed or empty results, so nothing here talks to a
// screen manager or waits. The only state is the video mode number picked at construction.
class standalone_device : public device {
public:
    explicit standalone_device(bool cga) : mode_(cga ? protocol::video_mode::cga : protocol::video_mode::ega) {}
    bool mouse_reset() override { return false; }
    void mouse_show(bool) override {}
    mouse_state mouse_read() override { return {}; }
    int video_mode() override { return mode_; }
    void write_cell(int, int, unsigned char, unsigned char) override {}
    // The size check comes before the casts, since a negative int cast to size_t would ask for a
    // huge vector. A 4 by 2 area gives eight zeros.
    std::vector<std::uint8_t> read_pixels(int, int, int width, int height) override {
        if (width <= 0 || height <= 0) return {};
        return std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                         static_cast<std::size_t>(height));
    }
    void tone(int) override {}
    void key_wait(bool) override {}
    int key_check() override { return -1; }
    bool key_pending() override { return false; }
    void notice(std::string_view) override {}
    void wait_for_input() override {}

private:
    int mode_;
};

} // namespace

std::unique_ptr<device> make_standalone_device(bool cga) {
    return std::make_unique<standalone_device>(cga);
}

} // namespace tq
