// The built tqlearn over plain pipes, as a screen manager would drive it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_pipes.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using testing::run_result;

// Runs tqlearn (the built one unless `program` names a copy) over pipes.
run_result run_tqlearn(const std::filesystem::path& folder, std::vector<std::string> arguments,
                       const std::string& input, bool keep_open = false,
                       const std::string& program = TQLEARN_PATH) {
    return testing::run_over_pipes(program, folder, std::move(arguments), input, keep_open);
}

const std::vector<std::string> ega_start = {
    "OPTION,INITIAL",        "MODE,16",          "LIBRARY,DISK,TQDE.LBR", "MOUSE,YES",
    "MOUSE,DOUBLECLICK=RET", "OPTION,COLOR,M=0", "USE,TQINTRO.IMG"};

TEST(tqlearn_over_pipes, escape_sends_the_start_up_then_text_mode_and_cleans_up) {
    testing::test_machine m;
    for (const char* name : {"TEMP.FIL", "temp", "a.$hs", "plr.1"}) m.write_file(name, "x");
    const run_result r = run_tqlearn(m.folder(), {}, "\x1b");
    std::vector<std::string> expected = ega_start;
    expected.push_back("MODE,3");
    EXPECT_EQ(r.commands, expected);
    EXPECT_EQ(r.status, 0);
    for (const char* gone : {"TEMP.FIL", "temp", "a.$hs"}) EXPECT_FALSE(m.has_file(gone)) << gone;
    EXPECT_TRUE(m.has_file("plr.1"));
}

TEST(tqlearn_over_pipes, argument_6_selects_the_cga_display) {
    testing::test_machine m;
    const run_result r = run_tqlearn(m.folder(), {"6"}, "\x1b");
    EXPECT_EQ(r.commands,
              (std::vector<std::string>{"OPTION,INITIAL", "MODE,6", "MODE,6",
                                        "LIBRARY,DISK,TQDC.LBR", "MOUSE,YES",
                                        "MOUSE,DOUBLECLICK=RET", "OPTION,COLOR,M=0",
                                        "USE,TQINTRO.IMG", "MODE,3"}));
    EXPECT_EQ(r.status, 0);
}

TEST(tqlearn_over_pipes, closed_input_ends_it_with_a_non_zero_status) {
    testing::test_machine m;
    const run_result r = run_tqlearn(m.folder(), {}, "");
    EXPECT_EQ(r.commands, ega_start);
    EXPECT_EQ(r.status, 2);
}

TEST(tqlearn_over_pipes, keys_typed_ahead_are_all_read_and_escape_ends_it_with_input_open) {
    testing::test_machine m;
    // "C" asks for help (no help file: only the wait notice), then ESC leaves. A copy of the
    // program away from the build tree finds no shipped help text either.
    std::filesystem::create_directory(m.folder() / "bin");
    std::filesystem::copy_file(TQLEARN_PATH, m.folder() / "bin" / "tqlearn");
    const run_result r =
        run_tqlearn(m.folder(), {}, "C\x1b", true, (m.folder() / "bin" / "tqlearn").string());
    std::vector<std::string> expected = ega_start;
    expected.insert(expected.end(), {"OPEN,WAITMESS.IMG,9,9", "CLOSE", "MODE,3"});
    EXPECT_EQ(r.commands, expected);
    EXPECT_EQ(r.status, 0);
}

} // namespace
} // namespace tq
