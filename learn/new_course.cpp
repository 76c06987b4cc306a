// A new course folder: empty subject list, help text, settings, and a note of what comes next.
#include "learn/new_course.h"

#include <string>
#include <system_error>

#include "platform/files.h"

namespace tq {

namespace {

// Makes a course folder in three stages: read the shipped help text, check that none of the target
// files is there, then write them all. The tests come before the first write, so a refusal leaves
// the files in the folder as they were. Failures are told on the caller's stream and return 1. The
// fixed texts below become the settings file and the note.
constexpr std::string_view settings_text =
    "# TQ settings of this course folder: key = value lines, # starts a comment.\n"
    "#\n"
    "# supervisor: the supervisor password, stored only as a hash. Set it by running, in\n"
    "#   this folder:  tqlearn --set-supervisor-password\n"
    "# printer: where printouts go: a file (appended to), a folder (one file a printout)\n"
    "#   or |command (each printout piped to it, for example |lp -o raw). Without it they\n"
    "#   go to the folder \"printouts\" here.\n";

// Used twice, as README.txt and as the closing message, so the wording must suit both.
constexpr std::string_view next_steps =
    "This is a new TQ course folder. What to do next, in this folder:\n"
    "\n"
    "1. Set the supervisor password:\n"
    "       tqlearn --set-supervisor-password\n"
    "2. Start the courseware with \"tqlearn\", press a key, pick SUPERVISOR, type the\n"
    "   password and choose \"System manager\". There add a subject, then a lesson of\n"
    "   at least ten questions, and the students who will use the course.\n"
    "3. A question bank in GIFT or Aiken format becomes a lesson of a subject with\n"
    "       tqimport --subject PREFIX FILE\n"
    "   (see tqimport --help); tqexport --scores writes the students' scores as CSV.\n"
    "\n"
    "F1 shows help on every screen of tqlearn.\n";

std::string read_whole(open_file& file) {
    std::string bytes;
    // The value stays an int until its sign is tested, because a negative one ends the reading and
    // a plain char may itself be negative.
    for (int c; (c = file.get()) >= 0;) bytes += static_cast<char>(c);
    return bytes;
}

} // namespace

int make_new_course(const std::filesystem::path& folder, file_system* shipped,
                    std::ostream& messages) {
    // A null shipped takes the same way out as a help text that cannot be opened.
    auto help = shipped ? shipped->open("tqhelp.txt", file_mode::read, file_kind::binary)
                        : nullptr;
    if (!help) {
        messages << "tqlearn: the help text tqhelp.txt is not installed"
                 << (shipped ? " in " + shipped->directory() : std::string()) << "\n";
        return 1;
    }
    // Read before the folder is made, so a missing help text leaves no new folder behind. The
    // string must outlive contents below, which holds only a view of it.
    const std::string help_text = read_whole(*help);
    std::error_code error;
    // A folder that already exists is no error here; the check for its files decides whether it
    // can be used.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        messages << "tqlearn: cannot make the folder " << folder.string() << "\n";
        return 1;
    }
    auto course = make_disk_files(folder);
    const std::pair<std::string_view, std::string_view> contents[] = {
        {"tqseries.dat", ""},
        {"tqhelp.txt", help_text},
        {"tq.cfg", settings_text},
        {"README.txt", next_steps},
    };
    // Checked in a loop of its own: in a single loop, a README.txt already there would be noticed
    // only after the three files before it were written.
    for (const auto& [name, bytes] : contents) {
        if (course->exists(name)) {
            messages << "tqlearn: " << course->directory() << " already holds " << name
                     << "; nothing was changed\n";
            return 1;
        }
    }
    for (const auto& [name, bytes] : contents) {
        if (!course->replace(name, bytes)) {
            messages << "tqlearn: cannot write " << name << " in " << course->directory()
                     << "\n";
            return 1;
        }
    }
    messages << "A new course folder is ready: " << course->directory() << "\n\n" << next_steps;
    return 0;
}

} // namespace tq
