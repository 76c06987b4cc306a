// Text printouts set by a child program: its answer is the document; a setter that cannot
// run or fails leaves the printout as plain text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/child_text_setter.h"

namespace tq {
namespace {

// Writes small shell scripts into a folder named after the process id, runs each through
// make_child_text_setter and compares the bytes and extension it gives. A good script prints the
// extension on its first line and the document after it; the other cases must return the input
// text with ".prn".
TEST(child_text_setter, takes_the_document_or_falls_back_to_plain_text) {
    const auto folder = std::filesystem::temp_directory_path() / ("tq-setter-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto script = [&](const std::string& name, const std::string& body) {
        const auto path = folder / name;
        // The temporary stream closes at the end of this statement, so the script is complete, and
        // no longer open for writing, before it is run.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path.string();
    };
    // "failing" prints a proper extension line, so only its exit status can cause the fallback;
    // "no_line" exits with 0 but prints no newline.
    const struct {
        std::string program;
        typeset_job expected;
    } cases[] = {
        {script("upper", "[ \"$1\" = --set-text ] || exit 3\necho .pdf\ntr a-z A-Z"), {"LINE ONE\n\x0c", ".pdf"}},
        {script("failing", "cat >/dev/null\necho .pdf\nexit 1"), {"line one\n\x0c", ".prn"}},
        {script("no_line", "cat >/dev/null\nprintf pdf"), {"line one\n\x0c", ".prn"}},
        {(folder / "missing").string(), {"line one\n\x0c", ".prn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const typeset_job job = make_child_text_setter(c.program)->set("line one\n\x0c");
        EXPECT_EQ(job.bytes, c.expected.bytes);
        EXPECT_EQ(job.extension, c.expected.extension);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tq
