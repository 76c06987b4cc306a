// A program that writes commands without end while its input is pending: the host stops
// reading it, so the screen manager's memory stays bounded, and carries out the rest once
// the input ends.
#include <gtest/gtest.h>

#include <string>

#include "screen/host/host.h"
#include "screen/host/program.h"
#include "screen/tests/screen_fixture.h"

namespace tq::screen {
namespace {

// Answers the input with Enter once the program says the host stopped reading it; ends the
// session if it says the host read everything (the memory bound was not kept).
struct watching_front_end : front_end {
    bool answered = false, read_all = false;
    void draw(const screen_model&) override {}
    std::optional<input_event> next_event(const screen_model& screen, int) override {
        const std::string shown = screen.to_string();
        input_event event;
        if (shown.find("READ ALL") != std::string::npos) {
            read_all = true;
            event.type = input_event::kind::quit;
            return event;
        }
        if (answered || shown.find("STOPPED") == std::string::npos) return std::nullopt;
        answered = true;
        event.key = *key_from_name("RET");
        return event;
    }
};

// The bound of the screen manager's peak memory, in MB. The address sanitizer keeps freed
// memory in quarantine, so its build checks only that the host stopped reading.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* memory_bound_mb = "1000000";
#else
constexpr const char* memory_bound_mb = "64";
#endif

TEST(host, a_command_flood_while_input_is_pending_blocks_the_program_not_the_memory) {
    testing::screen_fixture t;
    t.file("FLOOD.AID", "size 3 20\nfill 31\nbutton AOK 2 2 160 \"  OK  \" key=RET\n");
    watching_front_end front;
    program_process process;
    std::string error;
    ASSERT_TRUE(start_program(TQ_COMMAND_FLOOD, {memory_bound_mb}, process, error)) << error;
    host h(t.screen, front);
    const int status = h.run(std::move(process));
    EXPECT_FALSE(front.read_all) << "the host read the whole flood into memory";
    EXPECT_TRUE(front.answered);
    EXPECT_EQ(status, 3) << "the peak memory (printed by the program) was over its bound";
}

} // namespace
} // namespace tq::screen
