// Pointer routines, the key-or-click wait, printer status, file routines and tone sweeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/device_routines.h"
#include "common/run_state.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using log_lines = std::vector<std::string>;

// "tone f" and "wait f/100" for each frequency, then the speaker silenced.
log_lines sweep_log(const std::vector<int>& frequencies) {
    // The wait is an integer division, as the expected log needs whole numbers: 396 gives "wait
    // 3", not 3.96. Every tone adds two lines, so the tone of step i (from 0) stands at index 2 *
    // i.
    log_lines expected;
    for (int f : frequencies) {
        expected.push_back("tone " + std::to_string(f));
        expected.push_back("wait " + std::to_string(f / 100));
    }
    expected.push_back("tone 0");
    return expected;
}

// The first value is from itself and the last is from + (count - 1) * step: range(200, 4, 50) ends
// at 396, not 400. A negative step counts down.
std::vector<int> range(int from, int step, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(from + i * step);
    return v;
}

// Index 98 is the 50th tone (2 * 49), 200 + 49 * 4 = 396. The argument shifts the start: 0 begins
// at 200 and 3 at 350, while the step and the number of tones stay the same.
TEST(sweeps, rising_sweep_plays_50_steps_of_4_hz) {
    testing::test_machine m;
    rising_sweep(0);
    EXPECT_EQ(m.log, sweep_log(range(200, 4, 50)));
    EXPECT_EQ(m.log[0], "tone 200");
    EXPECT_EQ(m.log[98], "tone 396");
    m.log.clear();
    rising_sweep(3);
    EXPECT_EQ(m.log, sweep_log(range(350, 4, 50)));
}

// The 100th tone is at index 198 and is 400 - 99 * 2 = 202. Argument 0 starts at 400 and argument
// 2 at 500.
TEST(sweeps, falling_sweep_plays_100_steps_of_2_hz) {
    testing::test_machine m;
    falling_sweep(0);
    EXPECT_EQ(m.log, sweep_log(range(400, -2, 100)));
    EXPECT_EQ(m.log[198], "tone 202");
    m.log.clear();
    falling_sweep(2);
    EXPECT_EQ(m.log, sweep_log(range(500, -2, 100)));
}

// The way up ends at 440 + 111 * 5 = 995 and the way down starts at 1000, so the top is played
// once. The last tone is 1000 - 111 * 5 = 445, and both halves make 224 tones.
TEST(sweeps, win_fanfare_climbs_to_1000_and_back) {
    testing::test_machine m;
    win_fanfare();
    std::vector<int> f = range(440, 5, 112);
    const std::vector<int> down = range(1000, -5, 112);
    f.insert(f.end(), down.begin(), down.end());
    EXPECT_EQ(m.log, sweep_log(f));
    EXPECT_EQ(f.back(), 445);
}

TEST(sweeps, a_key_typed_meanwhile_stops_a_sound_short_and_silences_the_speaker) {
    // Typed after the 3rd tone, before the first, and never (the whole sound).
    struct {
        // -1 stands for a key that never comes, so the whole fanfare of 2 * 112 = 224 tones is
        // expected.
        int tones_before_key;
        std::size_t tones;
    } cases[] = {{3, 3}, {0, 0}, {-1, 224}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tones_before_key);
        testing::test_machine m;
        m.device.tones_before_key = c.tones_before_key;
        win_fanfare();
        std::vector<int> f = range(440, 5, 112);
        const std::vector<int> down = range(1000, -5, 112);
        f.insert(f.end(), down.begin(), down.end());
        // Cutting the frequencies before the log is built keeps the closing "tone 0", which is due
        // after a sound cut short as well.
        f.resize(c.tones);
        EXPECT_EQ(m.log, sweep_log(f));
    }
    // Each sweep of a row stops at once while the key waits (the purse's dollars at the
    // start of the puzzle game): only the speaker is silenced.
    testing::test_machine m;
    // The key is never read by the sweeps, so it stops all 15 of them: 14 rising and one falling,
    // each leaving a single "tone 0".
    m.device.tones_before_key = 0;
    for (int k = 1; k <= 14; ++k) rising_sweep(k);
    falling_sweep(3);
    EXPECT_EQ(m.log, log_lines(15, "tone 0"));
}

// A position and buttons are queued although no mouse is present, so the -1 answers must come from
// the missing mouse and not from a lack of readings.
TEST(pointer, without_a_mouse_every_routine_answers_minus_one) {
    testing::test_machine m;
    m.device.mouse_reads = {{10, 20, 3}};
    pointer_reset();
    pointer_show(true);
    EXPECT_FALSE(m.device.shown);
    EXPECT_EQ(pointer_x(), -1);
    EXPECT_EQ(pointer_y(), -1);
    EXPECT_EQ(pointer_left(), -1);
}

// Buttons value 2 has its lowest bit clear, so the left button reads as up. On CGA the same
// reading of 100 gives y = 200, while EGA reports it unchanged.
TEST(pointer, with_a_mouse_reports_position_and_buttons) {
    testing::test_machine m;
    m.device.mouse_present = true;
    m.device.mouse_reads = {{10, 100, 2}};
    pointer_reset();
    pointer_show(true);
    EXPECT_TRUE(m.device.shown);
    EXPECT_EQ(pointer_x(), 10);
    EXPECT_EQ(pointer_y(), 100);
    EXPECT_EQ(pointer_left(), 0); // the right button is down
    run().cga_display = true;
    EXPECT_EQ(pointer_y(), 200);
    pointer_show(false);
    EXPECT_FALSE(m.device.shown);
}

TEST(wait_key_or_click, a_key_is_returned_between_key_wait_notices) {
    testing::test_machine m;
    m.screen.keys("x");
    EXPECT_EQ(wait_key_or_click(), 'x');
    EXPECT_EQ(m.log, (log_lines{"key_wait 1", "key_wait 0"}));
}

// The length 2 is given because a string made from the bare literal would end at its leading zero
// byte. One character is left unread, the code that the caller has to fetch with a further read.
TEST(wait_key_or_click, an_extended_key_gives_0_and_leaves_its_code) {
    testing::test_machine m;
    m.screen.keys(std::string("\0\x43", 2));
    EXPECT_EQ(wait_key_or_click(), 0);
    EXPECT_EQ(m.screen.unread(), 1u);
}

// A click is told as 256, which lies above every one-byte key code and so cannot be mistaken for a
// key. The readings are set after pointer_reset, so that the first poll starts with the button up.
TEST(wait_key_or_click, the_button_wins_over_a_waiting_key) {
    testing::test_machine m;
    m.device.mouse_present = true;
    pointer_reset();
    m.device.mouse_reads = {{0, 0, 0}, {0, 0, 1}};
    m.screen.keys("k");
    // The first poll sees the button up and the key waiting: the key is taken.
    EXPECT_EQ(wait_key_or_click(), 'k');
    // Now the button is down (and stays down): each call is one click.
    EXPECT_EQ(wait_key_or_click(), 256);
    EXPECT_EQ(wait_key_or_click(), 256);
    EXPECT_EQ(m.log, (log_lines{"key_wait 1", "key_wait 0", "key_wait 1", "key_wait 0",
                                "key_wait 1", "key_wait 0"}));
}

// Nothing is queued, so the wait must end by throwing input_closed; a loop that went on polling
// would hang here.
TEST(wait_key_or_click, end_of_input_ends_the_wait) {
    testing::test_machine m;
    EXPECT_THROW(wait_key_or_click(), input_closed);
}

TEST(printer_ready, answers_1_or_0) {
    testing::test_machine m;
    EXPECT_EQ(printer_ready(), 1);
    m.printer.is_ready = false;
    EXPECT_EQ(printer_ready(), 0);
}

// Patterns ignore case, and "TEMP*.*" also takes "temp", which has no dot. The name ".temp.x" does
// not begin with TEMP and stays, as does the folder "tempdir", though its name fits the pattern.
TEST(delete_files, removes_ordinary_matching_files_only) {
    testing::test_machine m;
    for (const char* name : {"TEMP.TMP", "TEMP1.TMP", "temp", "a.$hs", "keep.dat", ".temp.x"})
        m.write_file(name, "x");
    std::filesystem::create_directory(m.folder() / "tempdir");
    delete_files("TEMP*.*");
    delete_files("*.$HS");
    for (const char* gone : {"TEMP.TMP", "TEMP1.TMP", "temp", "a.$hs"})
        EXPECT_FALSE(m.has_file(gone)) << gone;
    EXPECT_TRUE(m.has_file("keep.dat"));
    EXPECT_TRUE(m.has_file(".temp.x"));
    EXPECT_TRUE(std::filesystem::is_directory(m.folder() / "tempdir"));
}

// The callback gets names in upper case whatever their case on disk, and true means keep:
// "geo1.$hs" is asked about as "GEO1.$HS" and spared. "b.dat" does not match the pattern, so it is
// never asked about.
TEST(delete_files, spares_the_names_its_caller_keeps_and_asks_of_each_found) {
    testing::test_machine m;
    for (const char* name : {"a.$hs", "GEO.$HS", "geo1.$hs", "b.dat"}) m.write_file(name, "x");
    std::vector<std::string> asked;
    delete_files("*.$HS", [&](const std::string& name) {
        asked.push_back(name);
        return name.starts_with("GEO");
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"A.$HS", "GEO.$HS", "GEO1.$HS"}));
    EXPECT_FALSE(m.has_file("a.$hs"));
    for (const char* kept : {"GEO.$HS", "geo1.$hs", "b.dat"}) EXPECT_TRUE(m.has_file(kept)) << kept;
}

} // namespace
} // namespace tq
