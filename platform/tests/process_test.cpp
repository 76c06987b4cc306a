// Running the manager program: from the program's directory, same arguments, its status back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/process.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

TEST(process_runner, runs_tqman_from_its_directory_with_the_arguments) {
    testing::test_machine m;
    const auto out = m.folder() / "args";
    const auto marker = m.folder() / "marker";
    m.write_file("tqman", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + out.string() +
                              "'\nprintf '%s' \"$" + started_by_student_variable + "\" > '" +
                              marker.string() + "'\nexit 3\n");
    ::chmod((m.folder() / "tqman").c_str(), 0755);
    auto runner = make_process_runner(m.folder().string());
    EXPECT_EQ(runner->run_manager({"6", "two words"}), 3);
    EXPECT_EQ(m.read_file("args"), "6|two words|");
    EXPECT_EQ(m.read_file("marker"), "1"); // the manager knows the screen is set up
    EXPECT_EQ(runner->run_manager({}), 3);
    EXPECT_EQ(m.read_file("args"), "|");
}

TEST(process_runner, a_missing_or_unrunnable_manager_answers_minus_one) {
    testing::test_machine m;
    EXPECT_EQ(make_process_runner(m.folder().string())->run_manager({}), -1);
    m.write_file("tqman", "not a program");
    EXPECT_EQ(make_process_runner(m.folder().string())->run_manager({}), -1);
}

TEST(program_directory, a_bare_command_name_never_means_the_current_directory) {
    // Where /proc is missing, the directory comes from the command line. A bare name was
    // found through PATH, not in the current directory (the course, where anyone may drop a
    // "tqman"), so it names no directory, and no directory runs nothing.
    EXPECT_EQ(command_directory("tqlearn"), "");
    EXPECT_EQ(command_directory(""), "");
    EXPECT_EQ(command_directory("/opt/tq/bin/tqlearn"), "/opt/tq/bin");
    EXPECT_EQ(command_directory("bin/tqlearn"), (std::filesystem::current_path() / "bin").string());
    EXPECT_EQ(make_process_runner("")->run_manager({}), -1);
}

TEST(program_directory, is_the_directory_of_this_test_program) {
    const std::filesystem::path dir = program_directory(nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir / "platform_tests"));
}

} // namespace
} // namespace tq
