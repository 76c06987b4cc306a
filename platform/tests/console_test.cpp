// The console over pipes and sockets: gathered writes, reads that take no more than asked for,
// key-waiting test, end of input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace tq {
namespace {

struct pipes : ::testing::Test {
    int keys[2] = {-1, -1};   // test writes keys[1], console reads keys[0]
    int screen[2] = {-1, -1}; // console writes screen[1], test reads screen[0]
    std::unique_ptr<console> c;
    void SetUp() override {
        ::signal(SIGPIPE, SIG_IGN);
        ASSERT_EQ(::pipe(keys), 0);
        ASSERT_EQ(::pipe(screen), 0);
        c = make_stdio_console(keys[0], screen[1]);
    }
    void TearDown() override {
        for (int fd : {keys[0], keys[1], screen[0], screen[1]})
            if (fd >= 0) ::close(fd);
    }
    void type(std::string_view bytes) {
        ASSERT_EQ(::write(keys[1], bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    void close_fd(int& fd) {
        ::close(fd);
        fd = -1;
    }
};

TEST_F(pipes, reads_take_one_byte_and_leave_the_rest_in_the_pipe) {
    type(std::string("A\0\x48rest", 7));
    EXPECT_EQ(c->read_byte(), 'A');
    EXPECT_EQ(c->read_byte(), 0);
    EXPECT_EQ(c->read_byte(), 0x48);
    // What was not read is still there for another reader of the same descriptor.
    char left[8] = {};
    ASSERT_EQ(::read(keys[0], left, sizeof left), 4);
    EXPECT_EQ(std::string(left, 4), "rest");
}

TEST_F(pipes, read_up_to_takes_one_byte_from_a_pipe) {
    type("ab\rc");
    EXPECT_EQ(c->read_up_to('\r'), "a");
    char left[8] = {};
    ASSERT_EQ(::read(keys[0], left, sizeof left), 3);
}

// On a socket the console looks at what has arrived: a whole line at once, and nothing past it.
TEST(socket_console, read_up_to_takes_what_arrived_up_to_the_end_and_no_further) {
    ::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, in), 0);
    ASSERT_EQ(::pipe(out), 0);
    auto c = make_stdio_console(in[0], out[1]);
    const auto send = [&](std::string_view bytes) {
        ASSERT_EQ(::write(in[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    };
    send(std::string("RE\0\x4bT\rnext", 10));
    EXPECT_EQ(c->read_up_to('\r'), std::string("RE\0\x4bT\r", 6));
    EXPECT_EQ(c->read_up_to('\r'), "next") << "no end yet: what has arrived";
    send("x");
    EXPECT_EQ(c->read_byte(), 'x');
    send("\rafter");
    EXPECT_EQ(c->read_up_to('\r'), "\r");
    char left[8] = {};
    EXPECT_EQ(::read(in[0], left, sizeof left), 5) << "what follows the end stays unread";
    ::close(in[1]);
    EXPECT_THROW(c->read_up_to('\r'), input_closed);
    for (int fd : {in[0], out[0], out[1]}) ::close(fd);
}

TEST_F(pipes, bytes_above_127_come_back_as_0_to_255) {
    type("\xff\x80");
    EXPECT_EQ(c->read_byte(), 255);
    EXPECT_EQ(c->read_byte(), 128);
}

TEST_F(pipes, key_waiting_tells_data_and_end_of_input_apart_from_nothing) {
    EXPECT_FALSE(c->key_waiting(0));
    EXPECT_FALSE(c->key_waiting(20));
    type("x");
    EXPECT_TRUE(c->key_waiting(0));
    EXPECT_TRUE(c->key_waiting(0)); // testing does not take the key
    EXPECT_EQ(c->read_byte(), 'x');
    close_fd(keys[1]);
    EXPECT_TRUE(c->key_waiting(1000));
    EXPECT_THROW(c->read_byte(), input_closed);
}

TEST_F(pipes, a_write_arrives_whole) {
    const std::string frame = "\x13\xff\x01MODE,16\x01";
    c->write(frame);
    c->flush();
    char got[32] = {};
    ASSERT_EQ(::read(screen[0], got, sizeof got), static_cast<ssize_t>(frame.size()));
    EXPECT_EQ(std::string(got, frame.size()), frame);
}

TEST_F(pipes, a_write_to_a_screen_manager_gone_ends_input) {
    close_fd(screen[0]);
    c->write("x");
    EXPECT_THROW(c->flush(), input_closed);
    c->write("y");
    EXPECT_THROW(c->read_byte(), input_closed) << "what is held goes out before a read";
}

// Writes are held and go out together, in order, before anything the program waits for: the
// screen manager must never wait for a command that sits in the buffer.
TEST_F(pipes, gathered_writes_go_out_in_one_write_before_the_console_waits) {
    const std::string frames = "\x13\xff\x01OPEN,A.AID\x01\x13\xff\x01SCREEN,INPUT\x01"
                               "echo";
    const struct {
        const char* what;
        std::function<void(pipes&)> then;
    } cases[] = {
        {"read_byte", [](pipes& t) { t.type("k"); EXPECT_EQ(t.c->read_byte(), 'k'); }},
        {"read_up_to", [](pipes& t) { t.type("\r"); EXPECT_EQ(t.c->read_up_to('\r'), "\r"); }},
        {"key_waiting", [](pipes& t) { EXPECT_FALSE(t.c->key_waiting(0)); }},
        {"flush", [](pipes& t) { t.c->flush(); }},
        {"the end of the program", [](pipes& t) { t.c.reset(); }},
    };
    ASSERT_EQ(::fcntl(screen[0], F_SETFL, O_NONBLOCK), 0);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        c = make_stdio_console(keys[0], screen[1]);
        c->write(frames.substr(0, 14)); // a frame
        c->write(frames.substr(14, 16)); // another
        c->write(frames.substr(30));     // the echo of a reply
        char got[64] = {};
        EXPECT_EQ(::read(screen[0], got, sizeof got), -1) << "held until the console waits";
        test.then(*this);
        ASSERT_EQ(::read(screen[0], got, sizeof got), static_cast<ssize_t>(frames.size()));
        EXPECT_EQ(std::string(got, frames.size()), frames);
        EXPECT_EQ(::read(screen[0], got, sizeof got), -1) << "sent once";
    }
}

// A write never goes out in pieces: what is held goes first when the next would overflow it,
// and a write larger than the whole buffer goes out alone.
TEST_F(pipes, a_gathered_write_is_never_split) {
    ASSERT_GE(::fcntl(screen[0], F_SETPIPE_SZ, 1 << 20), 1 << 20);
    ASSERT_EQ(::fcntl(screen[0], F_SETFL, O_NONBLOCK), 0);
    const std::string first(40 * 1024, 'a'), second(40 * 1024, 'b'), large(100 * 1024, 'c');
    std::vector<char> got(1 << 20);
    c->write(first);
    c->write(second);
    EXPECT_EQ(::read(screen[0], got.data(), got.size()), static_cast<ssize_t>(first.size()));
    c->write(large);
    EXPECT_EQ(::read(screen[0], got.data(), got.size()),
              static_cast<ssize_t>(second.size() + large.size()));
    EXPECT_EQ(std::string(got.data(), second.size()), second);
    EXPECT_EQ(got[second.size()], 'c');
}

} // namespace
} // namespace tq
