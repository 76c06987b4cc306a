// The console over pipes and sockets: reads that take no more than asked for, key-waiting
// test, end of input.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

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
    char got[32] = {};
    ASSERT_EQ(::read(screen[0], got, sizeof got), static_cast<ssize_t>(frame.size()));
    EXPECT_EQ(std::string(got, frame.size()), frame);
}

TEST_F(pipes, a_write_to_a_screen_manager_gone_ends_input) {
    close_fd(screen[0]);
    EXPECT_THROW(c->write("x"), input_closed);
}

} // namespace
} // namespace tq
