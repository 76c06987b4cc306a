// tqlearn --new-course: the folder it makes, and the folders it leaves alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "learn/new_course.h"
#include "platform/files.h"
#include "tests/support/test_machine.h"
#include "tests/support/file_contents.h"

namespace tq {
namespace {

namespace fs = std::filesystem;

// Runs the folder maker on real files below a temporary machine folder: SetUp puts the help text
// into "shipped", make() hands that directory over as the source, and the tests compare the
// returned status, the gathered messages and what is then on disk.
class new_course : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(shipped_dir);
        machine.write_file("shipped/tqhelp.txt", help);
    }
    int make(const fs::path& folder) {
        auto shipped = make_disk_files(shipped_dir);
        return make_new_course(folder, shipped.get(), messages);
    }

    testing::test_machine machine;
    // Built from machine.folder(), so it must stay declared after machine: members are initialised
    // in order of declaration.
    const fs::path shipped_dir = machine.folder() / "shipped";
    // The CR LF line ends and the byte above 127 would show a copy that converted the text.
    const std::string help = "~LOGONH.HLP\r\nPick your name.\r\n\xB3\r\n";
    std::ostringstream messages;
};

TEST_F(new_course, makes_the_folder_and_its_parents_with_the_course_files_and_the_note) {
    const fs::path folder = machine.folder() / "school" / "maths";
    ASSERT_EQ(make(folder), 0) << messages.str();
    EXPECT_TRUE(fs::exists(folder / "tqseries.dat"));
    EXPECT_EQ(testing::file_contents(folder / "tqseries.dat"), "");
    EXPECT_EQ(testing::file_contents(folder / "tqhelp.txt"), help);
    EXPECT_NE(testing::file_contents(folder / "tq.cfg").find("tqlearn --set-supervisor-password"),
              std::string::npos);
    const std::string note = testing::file_contents(folder / "README.txt");
    for (const char* step : {"--set-supervisor-password", "SUPERVISOR", "System manager",
                             "add a subject", "tqimport"})
        EXPECT_NE(note.find(step), std::string::npos) << step;
    EXPECT_NE(messages.str().find(note), std::string::npos);
    EXPECT_NE(messages.str().find(fs::absolute(folder).string()), std::string::npos);
}

TEST_F(new_course, keeps_other_files_of_an_existing_folder) {
    machine.write_file("bank.gift", "::Q1:: 2+2? {=4}");
    ASSERT_EQ(make(machine.folder()), 0) << messages.str();
    EXPECT_EQ(machine.read_file("bank.gift"), "::Q1:: 2+2? {=4}");
}

TEST_F(new_course, refuses_a_folder_that_holds_a_course_file_and_changes_nothing) {
    // The spellings differ in case from the names the maker writes, so the refusal has to ignore
    // case, yet the message must give the name as found.
    for (const char* name : {"TQSERIES.DAT", "tqhelp.txt", "TQ.CFG", "readme.txt"}) {
        SCOPED_TRACE(name);
        const fs::path folder = machine.folder() / ("course-" + std::string(name));
        fs::create_directory(folder);
        std::ofstream(folder / name) << "old";
        // The stream is shared by the four passes; without the reset an earlier refusal could
        // satisfy the search.
        messages.str("");
        EXPECT_EQ(make(folder), 1);
        EXPECT_NE(messages.str().find(name), std::string::npos) << messages.str();
        // One entry means that nothing was added beside the old file.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        EXPECT_EQ(testing::file_contents(folder / name), "old");
    }
}

TEST_F(new_course, without_a_shipped_help_text_makes_nothing) {
    fs::remove(shipped_dir / "tqhelp.txt");
    const fs::path folder = machine.folder() / "new";
    EXPECT_EQ(make(folder), 1);
    EXPECT_NE(messages.str().find("tqhelp.txt"), std::string::npos);
    // The source is checked before the folder is created, so a failure leaves no empty folder
    // behind.
    EXPECT_FALSE(fs::exists(folder));
    // A null source is refused with the same status.
    EXPECT_EQ(make_new_course(folder, nullptr, messages), 1);
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
} // namespace tq
