// The test machine: fresh folder per test, previous services back afterwards.
#include <gtest/gtest.h>

#include "common/run_state.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

// Checks the test_machine that other tests build on. Creating one puts its own services behind
// con(), dev(), files() and the rest, and destroying it brings the previous ones back, so machines
// can nest as long as the inner one ends first. Its clock and device write to one log, which makes
// the order of calls across services testable.
TEST(test_machine, restores_the_previous_services_and_removes_its_folder) {
    testing::test_machine outer;
    run().current_user = "SOMEONE";
    std::filesystem::path inner_folder;
    {
        testing::test_machine inner;
        inner_folder = inner.folder();
        EXPECT_NE(inner.folder(), outer.folder());
        EXPECT_EQ(&con(), &inner.screen);
        // The inner machine starts with a blank run state, although the outer one has just set a
        // user.
        EXPECT_EQ(run().current_user, "");
        // Puts a file in the folder, so its removal is tested on a folder that is not empty.
        files().replace("x", "1");
        EXPECT_TRUE(inner.has_file("x"));
    }
    EXPECT_FALSE(std::filesystem::exists(inner_folder));
    EXPECT_EQ(&con(), &outer.screen);
    EXPECT_EQ(&dev(), &outer.device);
    EXPECT_EQ(std::filesystem::path(files().directory()), outer.folder());
}

TEST(test_machine, clock_and_device_share_one_log) {
    testing::test_machine m;
    dev().tone(440);
    time_source().sleep_ms(4);
    dev().key_wait(true);
    dev().tone(0);
    EXPECT_EQ(m.log, (std::vector<std::string>{"tone 440", "wait 4", "key_wait 1", "tone 0"}));
}

TEST(test_machine, scripted_random_answers_queued_values_then_the_generator) {
    testing::test_machine m;
    m.random.values = {7, 32767};
    // Seeding must not discard the queued values: 7 and 32767 still come first, then the first
    // number of seed 1.
    rng().seed(1);
    EXPECT_EQ(rng().next(), 7);
    EXPECT_EQ(rng().next(), 32767);
    // 1 * 1103515245 + 12345 = 1103527590; / 65536 = 16838.
    EXPECT_EQ(rng().next(), 16838);
}

TEST(test_machine, printer_collects_one_job_per_printout) {
    testing::test_machine m;
    {
        // The job ends with this scope, so both writes are joined into one entry, "ab".
        print_job job(prn());
        prn().write("a");
        prn().write("b");
    }
    { print_job nothing(prn()); }
    // The second print_job wrote nothing and must leave no entry.
    EXPECT_EQ(m.printer.jobs, (std::vector<std::string>{"ab"}));
}

} // namespace
} // namespace tq
