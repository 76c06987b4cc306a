// Fake machine services and the temporary course folder of a unit test.
#include "tests/support/test_machine.h"

#include "tests/support/file_contents.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "common/run_state.h"

namespace tq::testing {

namespace {

// Swaps the program's services for fakes that a test can script and inspect, while files stay real
// in a temporary folder. The test_machine constructor sets the current services aside and installs
// the fakes, and the destructor puts the old ones back. The installed machine owns the fakes, and
// test_machine keeps references to them for the test. Scripted answers are taken from the front of
// queues. Clock and device write through note into one shared log, which shows their calls in
// order; with a null log the line is dropped.
void note(std::vector<std::string>* log, std::string line) {
    if (log) log->push_back(std::move(line));
}

std::filesystem::path make_temporary_folder() {
    std::string path = (std::filesystem::temp_directory_path() / "tq-test-XXXXXX").string();
    // mkdtemp overwrites the X characters in place with the name it chose, so it needs the
    // string's own writable buffer, and path then holds the real folder.
    if (!::mkdtemp(path.data())) throw std::runtime_error("cannot create a temporary folder");
    return path;
}

} // namespace

void fake_clock::sleep_ms(int ms) { note(log, "wait " + std::to_string(ms)); }

int scripted_random::next() {
    // The generator state is used only once the queue is empty. Since seed changes just the state,
    // queued values still come first after a new seed.
    if (values.empty()) return next_random(state);
    const int v = values.front();
    values.pop_front();
    return v;
}

mouse_state fake_device::mouse_read() {
    if (mouse_reads.empty()) return {};
    const mouse_state m = mouse_reads.front();
    // The last state stays in the queue, so A, B is answered as A, B, B and so on, and a polling
    // loop keeps seeing the final position.
    if (mouse_reads.size() > 1) mouse_reads.pop_front();
    return m;
}

void fake_device::write_cell(int row, int column, unsigned char character,
                             unsigned char attribute) {
    note(log, "cell " + std::to_string(row) + ' ' + std::to_string(column) + ' ' +
                  std::to_string(character) + ' ' + std::to_string(attribute));
}

std::vector<std::uint8_t> fake_device::read_pixels(int x, int y, int width, int height) {
    ++pixel_reads;
    std::vector<std::uint8_t> result;
    // The result runs row by row and holds width * height bytes. The pixel function gets screen
    // coordinates, not offsets within the rectangle.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            result.push_back(pixel ? pixel(x + column, y + row) : 0);
    return result;
}

void fake_device::tone(int hz) {
    ++tones;
    note(log, "tone " + std::to_string(hz));
}

void fake_device::key_wait(bool waiting) { note(log, waiting ? "key_wait 1" : "key_wait 0"); }
void fake_device::wait_for_input() { note(log, "input_wait"); }

int fake_device::key_check() {
    note(log, "key_check");
    if (busy_keys.empty()) return -1;
    const int key = busy_keys.front();
    busy_keys.pop_front();
    return key;
}

void fake_device::notice(std::string_view text) { note(log, "notice " + std::string(text)); }

bool fake_printer::write(std::string_view bytes) {
    // A printer that is not ready takes nothing and opens no job. A successful write, even of no
    // bytes, is what opens one.
    if (!is_ready) return false;
    open = true;
    current += bytes;
    return true;
}

void fake_printer::end_job() {
    if (!open) return;
    jobs.push_back(std::move(current));
    extensions.push_back(extension);
    job_printouts.push_back(depth > 0 ? printouts : 0);
    // A moved-from string has no specified content, so it is cleared before the next job adds to
    // it.
    current.clear();
    extension.clear();
    open = false;
}

void fake_printer::begin_document(std::string_view ext) {
    // The open job must be finished first: end_job files it under the old extension and then
    // clears that field, which would wipe a new value set earlier.
    end_job();
    extension = ext;
}

void fake_printer::begin_printout() {
    if (depth++ == 0) {
        end_job();
        ++printouts;
    }
}

void fake_printer::end_printout() {
    if (depth > 0 && --depth == 0) end_job();
}

test_machine::test_machine()
    : screen(*new fake_screen), clock(*new fake_clock), random(*new scripted_random),
      device(*new fake_device), printer(*new fake_printer),
      processes(*new fake_process_runner), folder_(make_temporary_folder()),
      previous_(std::move(services())) {
    clock.log = &log;
    device.log = &log;
    machine m;
    // From here the machine owns the objects that the reference members point to, so a test must
    // not delete them.
    m.console_service.reset(&screen);
    m.clock_service.reset(&clock);
    m.random_service.reset(&random);
    m.device_service.reset(&device);
    m.printer_service.reset(&printer);
    m.process_service.reset(&processes);
    // Waits inside the file service go to the fake clock, so they appear in the log instead of
    // slowing the test. The callback holds this, which is one reason the class must not be copied.
    m.file_service = make_disk_files(folder_, [this](int ms) { clock.sleep_ms(ms); });
    install(std::move(m));
    run() = run_state{};
}

test_machine::~test_machine() {
    // The earlier services return before the folder is deleted, so the program is no longer set up
    // to use it by then.
    install(std::move(previous_));
    run() = run_state{};
    std::error_code ignored;
    // The error code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the test program.
    std::filesystem::remove_all(folder_, ignored);
}

void test_machine::write_file(std::string_view name, std::string_view bytes) const {
    std::ofstream out(folder_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Catches a file that could not be opened as well as a failed write, since both leave the
    // stream in a failed state.
    if (!out) throw std::runtime_error("cannot write test file " + std::string(name));
}

std::string test_machine::read_file(std::string_view name) const {
    // A missing file and an empty one both read as "", so use has_file to tell them apart.
    return file_contents(folder_ / std::string(name));
}

bool test_machine::has_file(std::string_view name) const {
    return std::filesystem::is_regular_file(folder_ / std::string(name));
}

} // namespace tq::testing
