// Whole writes to a file descriptor.
#pragma once

#include <string_view>

namespace tq {

/// Writes all bytes to the descriptor, again after interruptions; false on any failure.
bool write_all(int fd, std::string_view bytes);

} // namespace tq
