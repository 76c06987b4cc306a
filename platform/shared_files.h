// Where the files TQ ships beside its programs are: the screen libraries, the help text and the
// demo course.
#pragma once

#include <filesystem>

namespace tq {

/// The folder holding the screen libraries "TQDE.LBR" and "TQDC.LBR", the help text
/// "tqhelp.txt" and (installed) the demo course "course": "lib" beside the folder of the
/// programs when it holds the libraries (the build tree), else "share/tq" beside it (the
/// installed tree, bin/ and share/tq/ under one prefix).
std::filesystem::path shared_files_directory(const std::filesystem::path& program_directory);

} // namespace tq
