// The built tqlearn over plain pipes, as a screen manager would drive it.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/fake_screen.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

struct run_result {
    std::vector<std::string> commands;
    int status = -1; // exit status, or -1 when killed or timed out
};

// Runs tqlearn in `folder` with `arguments`, writes `input` to it and then closes its input
// (unless `keep_open`), and collects its framed commands until it ends (at most 20 s).
run_result run_tqlearn(const std::filesystem::path& folder, std::vector<std::string> arguments,
                       const std::string& input, bool keep_open = false) {
    int to_child[2], from_child[2];
    if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(to_child[0], 0);
        ::dup2(from_child[1], 1);
        for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) ::close(fd);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::unsetenv("TQ_DEVICE_FD");
        std::vector<char*> argv{const_cast<char*>(TQLEARN_PATH)};
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(TQLEARN_PATH, argv.data());
        ::_exit(127);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    ::signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && ::write(to_child[1], input.data(), input.size()) < 0) {
        ADD_FAILURE() << "cannot write to tqlearn";
    }
    if (!keep_open) ::close(to_child[1]);
    testing::fake_screen screen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool timed_out = false;
    for (;;) {
        pollfd p{from_child[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(from_child[0], buffer, sizeof buffer);
            if (n <= 0) break;
            screen.write(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            timed_out = true;
            ::kill(pid, SIGKILL);
            break;
        }
    }
    ::close(from_child[0]);
    if (keep_open) ::close(to_child[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run_result r{screen.commands(), -1};
    if (!timed_out && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    return r;
}

const std::vector<std::string> ega_start = {
    "OPTION,INITIAL",        "MODE,16",          "LIBRARY,DISK,TQDE.LBR", "MOUSE,YES",
    "MOUSE,DOUBLECLICK=RET", "OPTION,COLOR,M=0", "USE,TQINTRO.IMG"};

TEST(tqlearn_over_pipes, escape_sends_the_start_up_then_text_mode_and_cleans_up) {
    testing::test_machine m;
    for (const char* name : {"TEMP.FIL", "temp", "a.$hs", "plr.1"}) m.write_file(name, "x");
    const run_result r = run_tqlearn(m.folder(), {}, "\x1b");
    std::vector<std::string> expected = ega_start;
    expected.push_back("MODE,3");
    EXPECT_EQ(r.commands, expected);
    EXPECT_EQ(r.status, 0);
    for (const char* gone : {"TEMP.FIL", "temp", "a.$hs"}) EXPECT_FALSE(m.has_file(gone)) << gone;
    EXPECT_TRUE(m.has_file("plr.1"));
}

TEST(tqlearn_over_pipes, argument_6_selects_the_cga_display) {
    testing::test_machine m;
    const run_result r = run_tqlearn(m.folder(), {"6"}, "\x1b");
    EXPECT_EQ(r.commands,
              (std::vector<std::string>{"OPTION,INITIAL", "MODE,6", "MODE,6",
                                        "LIBRARY,DISK,TQDC.LBR", "MOUSE,YES",
                                        "MOUSE,DOUBLECLICK=RET", "OPTION,COLOR,M=0",
                                        "USE,TQINTRO.IMG", "MODE,3"}));
    EXPECT_EQ(r.status, 0);
}

TEST(tqlearn_over_pipes, closed_input_ends_it_with_a_non_zero_status) {
    testing::test_machine m;
    const run_result r = run_tqlearn(m.folder(), {}, "");
    EXPECT_EQ(r.commands, ega_start);
    EXPECT_EQ(r.status, 2);
}

TEST(tqlearn_over_pipes, keys_typed_ahead_are_all_read_and_escape_ends_it_with_input_open) {
    testing::test_machine m;
    // "C" asks for help (no help file: only the wait notice), then ESC leaves.
    const run_result r = run_tqlearn(m.folder(), {}, "C\x1b", true);
    std::vector<std::string> expected = ega_start;
    expected.insert(expected.end(), {"OPEN,WAITMESS.IMG,9,9", "CLOSE", "MODE,3"});
    EXPECT_EQ(r.commands, expected);
    EXPECT_EQ(r.status, 0);
}

} // namespace
} // namespace tq
