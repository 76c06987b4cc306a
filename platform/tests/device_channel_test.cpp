// The device over the channel socket: request lines out, answer lines parsed.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/device.h"

namespace tq {
namespace {

// The screen manager's end: answers each request line from a script, recording the requests.
struct scripted_peer {
    int fds[2] = {-1, -1};
    // Filled by the thread without a lock, so a test calls finish() before reading it.
    std::vector<std::string> requests;
    std::thread thread;

    // The thread collects bytes up to a newline, records the line without it and sends the next
    // answer. After the last answer it closes its end. A test therefore makes as many requests as
    // it gives answers, or the join would keep waiting for another line.
    explicit scripted_peer(std::vector<std::string> answers) {
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        thread = std::thread([this, answers = std::move(answers)] {
            std::string line;
            std::size_t next = 0;
            char c;
            while (next < answers.size() && ::read(fds[1], &c, 1) == 1) {
                if (c != '\n') {
                    line += c;
                    continue;
                }
                requests.push_back(line);
                line.clear();
                const std::string answer = answers[next++] + "\n";
                if (::write(fds[1], answer.data(), answer.size()) < 0) break;
            }
            ::close(fds[1]);
        });
    }
    // finish() may have joined the thread already, and joining twice would throw; destroying a
    // thread still joinable would end the process.
    ~scripted_peer() {
        if (thread.joinable()) thread.join();
        ::close(fds[0]);
    }
    void finish() { thread.join(); }
};

TEST(device_channel, requests_and_answers) {
    // The answers are used in the order of the calls below. The last one ends in a carriage
    // return, which must not spoil the parsed 0.
    scripted_peer peer({"1", "OK", "320 100 1", "6", "OK", "0aF3", "OK", "OK", "OK", "0\r"});
    auto d = make_device_channel(peer.fds[0]);
    EXPECT_TRUE(d->mouse_reset());
    d->mouse_show(true);
    const mouse_state m = d->mouse_read();
    EXPECT_EQ(m.x, 320);
    EXPECT_EQ(m.y, 100);
    EXPECT_EQ(m.buttons, 1);
    EXPECT_EQ(d->video_mode(), 6);
    d->write_cell(25, 80, 219, 30);
    // Each hex digit is one pixel, in either case: 0aF3 gives 0, 10, 15, 3.
    EXPECT_EQ(d->read_pixels(8, 14, 2, 2), (std::vector<std::uint8_t>{0, 10, 15, 3}));
    d->tone(440);
    d->key_wait(true);
    d->key_wait(false);
    EXPECT_FALSE(d->mouse_reset());
    peer.finish();
    EXPECT_EQ(peer.requests,
              (std::vector<std::string>{"MOUSE RESET", "MOUSE SHOW 1", "MOUSE READ", "VIDEO",
                                        "CELL 25 80 219 30", "PIXELS 8 14 2 2", "TONE 440",
                                        "KEYWAIT 1", "KEYWAIT 0", "MOUSE RESET"}));
}

// The two mouse reads get a word and then two numbers where three are needed, and neither may
// report a button. The empty line still yields the 3 pixels asked for, all 0, and "x" falls back
// to video mode 3.
TEST(device_channel, a_malformed_answer_reads_as_no_mouse_and_blank_pixels) {
    scripted_peer peer({"garbage", "1 2", "", "x"});
    auto d = make_device_channel(peer.fds[0]);
    const mouse_state m = d->mouse_read();
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.buttons, 0);
    EXPECT_EQ(d->mouse_read().buttons, 0);
    EXPECT_EQ(d->read_pixels(0, 0, 3, 1), (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ(d->video_mode(), 3);
}

TEST(device_channel, a_long_answer_is_read_whole_and_nothing_after_it_is_taken) {
    // A band of 640 x 350 pixels is longer than any one read; the bytes after its line end
    // belong to another reader of the socket (a child program) and stay there.
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    const int width = 640, height = 350;
    std::string answer;
    // Pixel i has the hex digit of i % 16, so a lost, doubled or moved piece of the 224000 digits
    // would show unless it shifted them by a multiple of 16.
    for (int i = 0; i < width * height; ++i) answer += "0123456789abcdef"[i % 16];
    std::thread peer([&] {
        char c;
        while (::read(fds[1], &c, 1) == 1 && c != '\n') {
        }
        const std::string reply = answer + "\r\nNEXT\n";
        for (std::size_t at = 0; at < reply.size();) {
            // Sends at most 5000 bytes at a time and moves on by what was really written, as a
            // write may take less.
            const ssize_t n = ::write(fds[1], reply.data() + at, std::min<std::size_t>(5000, reply.size() - at));
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
    });
    auto d = make_device_channel(fds[0]);
    const auto pixels = d->read_pixels(0, 0, width, height);
    // Once the peer is joined, its whole reply has been written, so the read of the leftover below
    // finds all of NEXT and its newline.
    peer.join();
    ASSERT_EQ(pixels.size(), answer.size());
    bool all_right = true;
    for (std::size_t i = 0; i < pixels.size(); ++i) all_right = all_right && pixels[i] == i % 16;
    EXPECT_TRUE(all_right);
    char rest[16] = {};
    EXPECT_EQ(::read(fds[0], rest, sizeof rest), 5);
    EXPECT_EQ(std::string(rest), "NEXT\n");
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(device_channel, a_screen_manager_gone_ends_the_program) {
    scripted_peer peer({});
    // With no answers the thread closes its end at once. Waiting for that first makes sure the
    // request meets a closed channel.
    peer.finish();
    auto d = make_device_channel(peer.fds[0]);
    EXPECT_THROW(d->tone(100), input_closed);
}

TEST(standalone_device, no_mouse_and_the_mode_of_the_display_flag) {
    auto ega = make_standalone_device(false);
    auto cga = make_standalone_device(true);
    EXPECT_FALSE(ega->mouse_reset());
    EXPECT_EQ(ega->mouse_read().buttons, 0);
    EXPECT_EQ(ega->video_mode(), 16);
    EXPECT_EQ(cga->video_mode(), 6);
    EXPECT_EQ(ega->read_pixels(0, 0, 4, 2), std::vector<std::uint8_t>(8, 0));
}

} // namespace
} // namespace tq
