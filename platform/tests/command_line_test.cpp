// The shared command line: which arguments are answered, which refused, which passed on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace tq {
namespace {

// Feeds argument lists to answer_common_options and compares the status and the text on both
// output streams. An empty status lets the program carry on, 0 means the question was answered on
// out, and 64 means a refusal explained on err. The table in the test gives the words of a command
// line, and scan turns them into the argc and argv that a real main would receive.
struct outcome {
    std::optional<int> status;
    std::string out, err;
};

outcome scan(std::vector<std::string> words) {
    // The flag tells whether an option takes the next word as its value. That is why "--new-course
    // --help" passes without printing the usage.
    static constexpr command_option options[] = {{"--new-course", true}, {"--quiet", false}};
    // The program name takes the place of argv[0]. It must go in before the pointers are
    // collected, because an insertion can move the strings.
    words.insert(words.begin(), "prog");
    std::vector<char*> argv;
    // These pointers reach into the strings of words, which stays unchanged until the call has
    // returned.
    for (auto& w : words) argv.push_back(w.data());
    std::ostringstream out, err;
    auto status = answer_common_options(static_cast<int>(argv.size()), argv.data(), "prog",
                                        "usage: prog\n", options, out, err);
    return {status, out.str(), err.str()};
}

TEST(command_line, answers_help_and_version_refuses_the_unknown_and_passes_the_rest) {
    const std::string version = version_line("prog") + "\n";
    const std::string unknown = "prog: unknown option --bogus (see prog --help)\n";
    struct row {
        std::vector<std::string> words;
        std::optional<int> status;
        std::string out, err;
    } rows[] = {
        {{}, std::nullopt, "", ""},
        {{"6"}, std::nullopt, "", ""},
        {{"-"}, std::nullopt, "", ""},
        {{"--help"}, 0, "usage: prog\n", ""},
        {{"-h"}, 0, "usage: prog\n", ""},
        {{"6", "--version"}, 0, version, ""},
        {{"--bogus"}, 64, "", unknown},
        {{"-x"}, 64, "", "prog: unknown option -x (see prog --help)\n"},
        // The first of two decides.
        {{"--bogus", "--help"}, 64, "", unknown},
        {{"--help", "--bogus"}, 0, "usage: prog\n", ""},
        // Known options pass; a value is never taken for an option.
        {{"--quiet", "6"}, std::nullopt, "", ""},
        {{"--new-course", "--help"}, std::nullopt, "", ""},
        {{"--new-course"}, 64, "", "prog: --new-course needs a value (see prog --help)\n"},
        {{"--quiet=1"}, 64, "", "prog: unknown option --quiet=1 (see prog --help)\n"},
        // After "--" everything belongs to someone else.
        {{"--", "--help", "--bogus"}, std::nullopt, "", ""},
    };
    for (const auto& r : rows) {
        std::string shown;
        for (const auto& w : r.words) shown += w + " ";
        // Every row runs through the same three checks, so the trace names the arguments of the
        // row that failed.
        SCOPED_TRACE(shown);
        const outcome got = scan(r.words);
        EXPECT_EQ(got.status, r.status);
        EXPECT_EQ(got.out, r.out);
        EXPECT_EQ(got.err, r.err);
    }
}

} // namespace
} // namespace tq
