// Starting the hosted program: its console on a socket (input) and a pipe (output), and the
// device channel socket.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tq::screen {

struct program_process {
    pid_t pid = -1;
    int to_program = -1;   // the program's standard input
    int from_program = -1; // the program's standard output
    int device = -1;       // our end of the device channel
};

/// Starts the program in the current directory; its device channel descriptor is named by
/// TQ_DEVICE_FD. False with a message when it cannot be started.
bool start_program(const std::string& path, const std::vector<std::string>& arguments,
                   program_process& process, std::string& error);

/// Waits for the program to end: its exit status, or 128 + the signal that ended it.
int wait_for_program(pid_t pid);

} // namespace tq::screen
