// Mouse pointer, key-or-click wait, printer status, files by wild card and the speaker's
// tone sweeps, all through the platform services.
#include "common/device_routines.h"

#include <string>

#include "common/run_state.h"
#include "platform/machine.h"

namespace tq {

void pointer_reset() { run().mouse_present = dev().mouse_reset(); }

void pointer_show(bool on) {
    if (run().mouse_present) dev().mouse_show(on);
}

int pointer_x() { return run().mouse_present ? dev().mouse_read().x : -1; }

int pointer_y() {
    if (!run().mouse_present) return -1;
    const int y = dev().mouse_read().y;
    return run().cga_display ? y * 2 : y;
}

int pointer_left() { return run().mouse_present ? (dev().mouse_read().buttons & 1) : -1; }

int wait_key_or_click() {
    dev().key_wait(true);
    int result = 0;
    if (!run().mouse_present) {
        result = con().read_byte();
    } else {
        // The screen manager answers the input wait when a key or a click came, so nothing
        // polls while the user does nothing.
        for (;;) {
            if (pointer_left() == 1) {
                result = 256;
                break;
            }
            if (con().key_waiting(0)) {
                result = con().read_byte();
                break;
            }
            dev().wait_for_input();
        }
    }
    dev().key_wait(false);
    return result;
}

int printer_ready() { return prn().ready() ? 1 : 0; }

void delete_files(std::string_view pattern, const std::function<bool(const std::string&)>& spared) {
    for (const std::string& name : files().find(pattern))
        if (!spared || !spared(name)) files().remove(name);
}

namespace {

// Sounds each frequency from `from` while `more` holds, stepping by `step`, for f / 100 ms.
// A key typed meanwhile stops it short: the sound never holds up what the key asks for (the
// puzzle's solve box after the purse's sweeps, the next question after an answer's).
template <typename Condition>
void sweep(int from, int step, Condition more) {
    for (int f = from; more(f); f += step) {
        if (dev().key_pending()) return;
        dev().tone(f);
        time_source().sleep_ms(f / 100);
    }
}

} // namespace

void rising_sweep(int k) {
    sweep(50 * k + 200, 4, [k](int f) { return f < 50 * k + 400; });
    dev().tone(0);
}

void falling_sweep(int k) {
    sweep(50 * k + 400, -2, [k](int f) { return f > 50 * k + 200; });
    dev().tone(0);
}

void win_fanfare() {
    sweep(440, 5, [](int f) { return f < 1000; });
    sweep(1000, -5, [](int f) { return f > 440; });
    dev().tone(0);
}

} // namespace tq
