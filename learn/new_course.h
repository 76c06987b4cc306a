// `tqlearn --new-course DIR`: a course folder of one's own, ready for the supervisor.
#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

namespace tq {

class file_system;

/// The command-line option that runs make_new_course instead of the program.
inline constexpr std::string_view new_course_option = "--new-course";

/// Makes `folder` (and its parents when missing) a course folder: an empty subject list
/// "tqseries.dat", the help text "tqhelp.txt" copied from `shipped` (the shared files), a
/// commented "tq.cfg" and "README.txt", the note of what to do next, which is also written to
/// `messages`. Refuses, changing nothing, a folder that already holds any of these files or
/// when the help text is not shipped. Returns the exit status: 0 when the course was made.
int make_new_course(const std::filesystem::path& folder, file_system* shipped,
                    std::ostream& messages);

} // namespace tq
