// Fake machine services for unit tests, installed together over a fresh temporary course
// folder, and removed again when the test ends.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "tests/support/fake_screen.h"

namespace tq::testing {

/// A clock that never waits: sleeps are recorded, in order, in the shared log.
struct fake_clock : clock {
    calendar_date date{2026, 12, 21};
    long seconds = 12 * 3600;
    std::vector<std::string>* log = nullptr; // "wait MS"
    calendar_date today() override { return date; }
    long seconds_of_day() override { return seconds; }
    void sleep_ms(int ms) override;
};

/// Answers queued numbers first, then the program's usual generator (next_random).
struct scripted_random : random_source {
    std::deque<int> values;
    std::uint32_t state = 1;
    void seed(unsigned value) override { state = value; }
    int next() override;
};

/// No mouse unless told; records tones ("tone HZ"), key waits ("key_wait 1", "key_wait 0"),
/// key checks ("key_check"), notices ("notice TEXT") and cells ("cell ROW COLUMN CHARACTER
/// ATTRIBUTE", numbers in decimal) in the shared log.
struct fake_device : device {
    bool mouse_present = false;
    bool shown = false;
    std::deque<mouse_state> mouse_reads; // answered in order; the last one repeats
    int mode = 16;
    std::function<std::uint8_t(int x, int y)> pixel; // read_pixels answers 0 without it
    int pixel_reads = 0;                             // calls of read_pixels
    std::deque<int> busy_keys; // answered by key_check in order, then -1
    int tones_before_key = -1; // key_pending is true once this many tones sounded; -1 never
    int tones = 0;             // tones sounded
    std::vector<std::string>* log = nullptr;
    bool mouse_reset() override { return mouse_present; }
    void mouse_show(bool on) override { shown = on; }
    mouse_state mouse_read() override;
    int video_mode() override { return mode; }
    void write_cell(int row, int column, unsigned char character,
                    unsigned char attribute) override;
    std::vector<std::uint8_t> read_pixels(int x, int y, int width, int height) override;
    void tone(int hz) override;
    void key_wait(bool waiting) override;
    int key_check() override;
    bool key_pending() override { return tones_before_key >= 0 && tones >= tones_before_key; }
    void notice(std::string_view text) override;
    void wait_for_input() override;
};

/// Collects the bytes of each printout as one job.
struct fake_printer : printer {
    bool is_ready = true;
    std::vector<std::string> jobs; // finished jobs
    std::string current;
    bool open = false;
    std::vector<std::string> extensions; // of each finished job: "" for text, else the document's
    std::string extension;
    int printouts = 0;               // printouts begun (begin_printout outside any other)
    int depth = 0;                   // printouts begun and not ended
    std::vector<int> job_printouts;  // of each finished job: the printout it was part of, 0 none
    bool ready() override { return is_ready; }
    bool write(std::string_view bytes) override;
    void end_job() override;
    void begin_document(std::string_view ext) override;
    void begin_printout() override;
    void end_printout() override;
};

/// Records each run of the manager program and answers a set result.
struct fake_process_runner : process_runner {
    std::vector<std::vector<std::string>> runs;
    int result = 0;
    int run_manager(const std::vector<std::string>& arguments) override {
        runs.push_back(arguments);
        return result;
    }
};

/// Installs the fakes over a new temporary course folder (the real file service rooted
/// there) and resets the run state; puts the previous services back and removes the folder
/// on destruction. The log is shared by clock and device; its lines are "wait MS", "tone HZ",
/// "key_wait 1|0" and "cell ...".
class test_machine {
public:
    test_machine();
    ~test_machine();
    test_machine(const test_machine&) = delete;
    test_machine& operator=(const test_machine&) = delete;

    fake_screen& screen;
    fake_clock& clock;
    scripted_random& random;
    fake_device& device;
    fake_printer& printer;
    fake_process_runner& processes;
    std::vector<std::string> log; // sleeps, tones, key waits, cells, in the order they happened

    const std::filesystem::path& folder() const { return folder_; }
    /// Writes a file of the course folder byte for byte.
    void write_file(std::string_view name, std::string_view bytes) const;
    /// The bytes of a file of the course folder ("" when missing).
    std::string read_file(std::string_view name) const;
    bool has_file(std::string_view name) const;

private:
    std::filesystem::path folder_;
    machine previous_;
};

} // namespace tq::testing
