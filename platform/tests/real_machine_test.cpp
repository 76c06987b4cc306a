// The real services chosen from the environment: TQ_SEED, TQ_DEVICE_FD, the course directory.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/machine.h"
#include "platform/random.h"

namespace tq {
namespace {

// Builds machines through real_machine under different values of TQ_SEED and TQ_DEVICE_FD and
// checks how the services they hold behave. The environment belongs to the whole process, so a
// test that sets one of these variables unsets it again; a value left behind would change the
// machine of a later test. The arguments are a fixed tqlearn command line, ended by a null pointer
// as main would receive it.
char program_name[] = "tqlearn";
char* argv[] = {program_name, nullptr};

TEST(real_machine, tq_seed_fixes_the_generator_whatever_it_is_seeded_with) {
    ::unsetenv("TQ_DEVICE_FD");
    ::setenv("TQ_SEED", "77", 1);
    machine m = real_machine(1, argv, false);
    // Must have no effect: with TQ_SEED at 77 the numbers still have to be those of seed 77, not
    // of 12345.
    m.random_service->seed(12345);
    auto reference = make_random(77);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.random_service->next(), reference->next());
    ::unsetenv("TQ_SEED");
}

TEST(real_machine, a_bad_tq_seed_is_ignored) {
    ::setenv("TQ_SEED", "12x", 1);
    // "12x" starts with digits, so this also rules out taking the leading 12 as the seed.
    machine m = real_machine(1, argv, false);
    m.random_service->seed(3);
    auto reference = make_random(3);
    EXPECT_EQ(m.random_service->next(), reference->next());
    ::unsetenv("TQ_SEED");
}

TEST(real_machine, without_a_usable_device_channel_runs_standalone) {
    // "abc" is no number, -1 is no descriptor, and 999 relies on the test process having no
    // descriptor of that number open.
    for (const char* value : {"", "abc", "999", "-1"}) {
        if (*value)
            ::setenv("TQ_DEVICE_FD", value, 1);
        else
            ::unsetenv("TQ_DEVICE_FD");
        EXPECT_EQ(real_machine(1, argv, true).device_service->video_mode(), 6) << value;
        EXPECT_EQ(real_machine(1, argv, false).device_service->video_mode(), 16) << value;
    }
    ::unsetenv("TQ_DEVICE_FD");
}

TEST(real_machine, with_tq_device_fd_the_device_talks_over_the_socket) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    ::setenv("TQ_DEVICE_FD", std::to_string(fds[0]).c_str(), 1);
    // The descriptor has to be picked up during this call, since the variable is gone before the
    // first request.
    machine m = real_machine(1, argv, false);
    ::unsetenv("TQ_DEVICE_FD");
    ASSERT_EQ(::write(fds[1], "3\n", 2), 2); // the answer is ready before the request
    // One thread plays both ends, so without the answer already in the socket this call would wait
    // with nobody to reply.
    EXPECT_EQ(m.device_service->video_mode(), 3);
    char request[16] = {};
    // The buffer is larger than the request, so extra bytes would show as a count other than 6.
    ASSERT_EQ(::read(fds[1], request, sizeof request), 6);
    EXPECT_EQ(std::string(request, 6), "VIDEO\n");
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(real_machine, files_live_in_the_current_directory) {
    machine m = real_machine(1, argv, false);
    EXPECT_EQ(std::filesystem::path(m.file_service->directory()),
              std::filesystem::current_path());
}

} // namespace
} // namespace tq
