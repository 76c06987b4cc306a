// Starting the hosted program: its console on a socket (input) and a pipe (output), and the
// device channel socket.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace tq::screen {

/// The running program and our ends of its channels, which close with this.
struct program_process {
    pid_t pid = -1;
    unique_fd to_program;   // the program's standard input
    unique_fd from_program; // the program's standard output
    unique_fd device;       // our end of the device channel
};

/// Starts the program in the current directory; its device channel descriptor is named by
/// TQ_DEVICE_FD. False with a message when it cannot be started.
bool start_program(const std::string& path, const std::vector<std::string>& arguments,
                   program_process& process, std::string& error);

/// Waits for the program to end: its exit status, or 128 + the signal that ended it.
int wait_for_program(pid_t pid);

} // namespace tq::screen
