// The built tqman over plain pipes: started on its own it sets the screen up first; started
// by tqlearn it sends no set-up; closed input ends it with a non-zero status.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/process.h"
#include "tests/support/program_pipes.h"
#include "tests/support/test_machine.h"

namespace tq::testing {
namespace {

// With TQ_SEED=1 the first number drawn is 16838, the sample of index 7.
const std::vector<std::string> menu_and_exit = {
    "OPTION,VERTICAL,Y",       "OPTION,EFFECT,INVISIBLE",
    "OPEN,SYS_MANS.AID,1,1",   "OPTION,EFFECT,VISIBLE",
    "MERGE,312wrong.img,11,52", "DISPLAY,WHATIS,1=getting the wrong answer",
    "DISPLAY,WHATIS,2=on the 1st or 2nd try.", "SCREEN,INPUT",
    "OPTION,VERTICAL,N",       "OPTION,EFFECT,INVISIBLE",
    "CLOSE",                   "OPTION,EFFECT,VISIBLE"};

// Runs tqman with TQ_SEED=1, as started by tqlearn or not.
run_result run_tqman(const test_machine& m, std::vector<std::string> arguments,
                     const std::string& input, bool started_by_tqlearn) {
    ::setenv("TQ_SEED", "1", 1);
    if (started_by_tqlearn)
        ::setenv(started_by_student_variable, "1", 1);
    else
        ::unsetenv(started_by_student_variable);
    auto r = run_over_pipes(TQMAN_PATH, m.folder(), std::move(arguments), input);
    ::unsetenv("TQ_SEED");
    ::unsetenv(started_by_student_variable);
    return r;
}

TEST(tqman_over_pipes, started_by_tqlearn_it_shows_the_menu_without_any_set_up) {
    test_machine m;
    const run_result r = run_tqman(m, {"6"}, "EXT\r", true);
    EXPECT_EQ(r.commands, menu_and_exit);
    EXPECT_EQ(r.status, 0);
}

TEST(tqman_over_pipes, on_its_own_it_sets_the_display_of_its_argument_up_first) {
    struct {
        std::vector<std::string> arguments;
        std::vector<std::string> set_up;
    } cases[] = {
        {{}, {"OPTION,INITIAL", "MODE,16", "LIBRARY,DISK,TQDE.LBR", "MOUSE,YES",
              "MOUSE,DOUBLECLICK=RET", "OPTION,COLOR,M=0"}},
        {{"6"}, {"OPTION,INITIAL", "MODE,6", "MODE,6", "LIBRARY,DISK,TQDC.LBR", "MOUSE,YES",
                 "MOUSE,DOUBLECLICK=RET", "OPTION,COLOR,M=0"}},
    };
    for (const auto& c : cases) {
        test_machine m;
        const run_result r = run_tqman(m, c.arguments, "EXT\r", false);
        std::vector<std::string> expected = c.set_up;
        expected.insert(expected.end(), menu_and_exit.begin(), menu_and_exit.end());
        EXPECT_EQ(r.commands, expected);
        EXPECT_EQ(r.status, 0);
    }
}

TEST(tqman_over_pipes, closed_input_ends_it_with_a_non_zero_status) {
    test_machine m;
    const run_result r = run_tqman(m, {}, "", true);
    EXPECT_EQ(r.commands.back(), "SCREEN,INPUT");
    EXPECT_EQ(r.status, 2);
}

} // namespace
} // namespace tq::testing
