// The console's gathered commands go out before the program asks the device, waits, takes
// the folder lock after a wait, or writes to the printer: otherwise the screen manager would
// wait for commands that sit in the buffer (a hang, or a notice that never shows).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/descriptor_io.h"
#include "platform/device.h"
#include "platform/folder_lock.h"
#include "platform/machine.h"
#include "platform/printer.h"

namespace tq {
namespace {

const std::string frames = "\x13\xff\x01OPEN,WAITMESS.IMG,9,9\x01\x13\xff\x01MESSAGE,PRINTING...\x01";

// A machine whose console writes into a pipe the test reads without waiting.
struct console_in_a_pipe : ::testing::Test {
    int keys[2] = {-1, -1};
    int screen[2] = {-1, -1};
    std::filesystem::path folder;

    void SetUp() override {
        ::signal(SIGPIPE, SIG_IGN);
        ASSERT_EQ(::pipe(keys), 0);
        ASSERT_EQ(::pipe2(screen, O_NONBLOCK), 0);
        machine m;
        m.console_service = make_stdio_console(keys[0], screen[1]);
        install(std::move(m));
        folder = std::filesystem::temp_directory_path() /
                 ("tq-console-flush-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        install(machine{});
        for (int fd : {keys[0], keys[1], screen[0], screen[1]}) ::close(fd);
        std::filesystem::remove_all(folder);
    }
    // What the console has sent so far.
    std::string sent() const {
        std::string bytes;
        char buffer[256];
        for (ssize_t n; (n = ::read(screen[0], buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes;
    }
};

TEST_F(console_in_a_pipe, a_device_request_is_preceded_by_the_gathered_commands) {
    int channel[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, channel), 0);
    std::string seen_at_request;
    std::thread screen_manager([&] {
        char c;
        while (::read(channel[1], &c, 1) == 1 && c != '\n') {
        }
        seen_at_request = sent();
        write_all(channel[1], "1\n");
    });
    auto device = make_device_channel(channel[0]);
    con().write(frames);
    EXPECT_TRUE(device->mouse_reset());
    screen_manager.join();
    EXPECT_EQ(seen_at_request, frames);
    ::close(channel[0]);
    ::close(channel[1]);
}

TEST_F(console_in_a_pipe, waits_and_printouts_send_the_gathered_commands_first) {
    const struct {
        const char* what;
        std::function<void(console_in_a_pipe&)> run;
    } cases[] = {
        {"the clock's sleep", [](console_in_a_pipe&) { make_system_clock()->sleep_ms(1); }},
        {"a printer write",
         [](console_in_a_pipe& t) {
             auto printer = make_printer((t.folder / "prn").string(), t.folder.string());
             EXPECT_TRUE(printer->write("page"));
         }},
        {"a printer command",
         [](console_in_a_pipe& t) {
             auto printer = make_printer("|cat > " + (t.folder / "piped").string(), t.folder.string());
             EXPECT_TRUE(printer->write("page"));
         }},
        {"the folder lock's wait",
         [](console_in_a_pipe& t) {
             // Another holder has the lock; the wait between tries lets it go.
             const std::string lock_file = (t.folder / std::string(folder_lock_file)).string();
             int other = ::open(lock_file.c_str(), O_RDWR | O_CREAT, 0644);
             ASSERT_TRUE(lock_whole_file(other));
             std::string seen_at_wait;
             const auto lock = lock_course_folder(t.folder.string(), [&](int) {
                 if (other < 0) return;
                 seen_at_wait = t.sent();
                 ::close(other);
                 other = -1;
             });
             EXPECT_TRUE(lock);
             EXPECT_EQ(seen_at_wait, frames);
             write_all(t.screen[1], frames); // what the check below reads
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        con().write(frames);
        EXPECT_EQ(sent(), "") << "held until the program waits";
        test.run(*this);
        EXPECT_EQ(sent(), frames);
    }
}

} // namespace
} // namespace tq
