// The installed machine services.
#include "platform/machine.h"

#include <utility>

namespace tq {

namespace {
machine& installed() {
    // Built on first use with every service pointer null; flush_console_output() tests for that,
    // so it may run before install().
    static machine m;
    return m;
}
} // namespace

machine& services() { return installed(); }

void install(machine m) { installed() = std::move(m); }

void flush_console_output() {
    if (auto& console = installed().console_service) console->flush();
}

} // namespace tq
