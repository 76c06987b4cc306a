// Whole writes to a file descriptor, and a lock on a whole open file.
#pragma once

#include <string_view>

namespace tq {

/// Writes all bytes to the descriptor, again after interruptions; false on any failure.
bool write_all(int fd, std::string_view bytes);

/// Takes an exclusive fcntl lock on the whole file, held by the open file description (so
/// released when its last descriptor closes), without waiting; false when it is not to be
/// had now (errno tells why).
bool lock_whole_file(int fd);

} // namespace tq
