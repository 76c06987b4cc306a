// The shared files beside the build tree's programs, or in the installed share folder.
#include "platform/shared_files.h"

namespace tq {

std::filesystem::path shared_files_directory(const std::filesystem::path& program_directory) {
    const auto prefix = program_directory.parent_path();
    std::error_code error;
    if (std::filesystem::is_regular_file(prefix / "lib" / "TQDE.LBR", error)) return prefix / "lib";
    return prefix / "share" / "tq";
}

} // namespace tq
