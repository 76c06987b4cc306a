// The one seam between the programs and the machine: every service the programs use,
// installed once at start-up (real ones) or by a test (fakes).
#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/random.h"

namespace tq {

struct machine {
    std::unique_ptr<console> console_service;
    std::unique_ptr<file_system> file_service;
    std::unique_ptr<clock> clock_service;
    std::unique_ptr<random_source> random_service;
    std::unique_ptr<device> device_service;
    std::unique_ptr<printer> printer_service;
    std::unique_ptr<process_runner> process_service;
    /// The files shipped beside the programs (shared_files.h), read only; may be absent.
    std::unique_ptr<file_system> shared_service;
};

/// The services in use. Installing replaces all of them at once.
machine& services();
void install(machine m);

inline console& con() { return *services().console_service; }
inline file_system& files() { return *services().file_service; }
inline clock& time_source() { return *services().clock_service; }
inline random_source& rng() { return *services().random_service; }
inline device& dev() { return *services().device_service; }
inline printer& prn() { return *services().printer_service; }
inline process_runner& processes() { return *services().process_service; }
/// The shipped files, or nullptr when there are none (a test that installs none).
inline file_system* shared_files() { return services().shared_service.get(); }

/// The real services for a program started with these arguments in the current directory:
/// console on stdin/stdout, device channel when TQ_DEVICE_FD is set (standalone otherwise,
/// with the video mode taken from the CGA flag), clock honouring TQ_DATE, printer from
/// TQ_PRINTER or "tq.cfg" with the given text setter (text passes byte for byte without
/// one), the shipped files beside the program.
machine real_machine(int argc, char** argv, bool cga, std::shared_ptr<text_setter> setter = nullptr);

/// Tells the user where a printout went, through the device's notice.
void printout_notice(const std::string& text);

} // namespace tq
