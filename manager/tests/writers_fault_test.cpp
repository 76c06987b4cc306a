// Every writer of the manager meeting a full disk (each of its writes failing in turn, through
// the fault-injecting file service) and a folder lock that cannot be had: the supervisor is
// told, and each file it would have changed is whole, the failed one as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "learn/tests/screen_script.h"
#include "manager/lesson_editor.h"
#include "manager/study_guide_editor.h"
#include "manager/subject_actions.h"
#include "manager/tests/editor_script.h"
#include "manager/tests/manager_fixture.h"
#include "manager/tests/write_faults.h"
#include "manager/user_actions.h"

namespace tq::testing {
namespace {

constexpr const char* missing = "<missing>";

struct writer {
    const char* what;
    std::vector<std::pair<const char*, const char*>> before; // the folder
    std::vector<const char*> written;                        // the files it changes
    void (*queue)(fake_screen&); // the supervisor's answers, a failure's message included
    void (*act)();
    const char* told; // the title of the box that says it was not saved
};

const writer writers[] = {
    {"add a user",
     {{"plridx.dat", "1,Maria Lopez\r\n"}, {"PLR.1", "Maria Lopez, ,1\r\n"}},
     {"PLR.2"},
     [](fake_screen& s) { s.replies({"RET", "Zoe Adams", "AOK"}); },
     add_user,
     "NOT SAVED"},
    {"rename a user",
     {{"plridx.dat", "1,Maria Lopez\r\n"}, {"PLR.1", "Maria Lopez, ,1\r\nGEO,1,1/2/2019,80,1/2/2019,80,1,0\r\n"}},
     {"PLR.1"},
     [](fake_screen& s) {
         answer_picker(s, "RET", 2);
         s.replies({"RET", "Maria Lopez-Diaz", "AOK"});
     },
     rename_user,
     "NOT SAVED"},
    {"add a subject",
     {{"tqseries.dat", "World Geography,GEO\r\n"}},
     {"tqseries.dat"},
     [](fake_screen& s) { s.replies({"RET", "Chemistry", "RET", "CHEM", "AOK"}); },
     add_subject,
     "SUBJECT NOT ADDED"},
    {"delete a subject",
     {{"tqseries.dat", "Algebra,ALG\r\nBiology,BIO\r\n"}, {"ALGles.1", "Sums\r\n"}},
     {"tqseries.dat", "ALGles.1"},
     [](fake_screen& s) {
         answer_picker(s, "RET", 1);
         s.replies({"YES", "AOK"});
     },
     delete_subject,
     "NOT SAVED"},
    {"save a lesson",
     {},
     {"GEOLES.3"},
     [](fake_screen& s) {
         answer_display_only(s, 7); // the picture list
         form_values item;
         item.title = "Capitals";
         item.question1 = "The capital of France?";
         item.answer_a = "Paris";
         s.reply("QUT");
         answer_read_back(s, item, "17,67");
         s.replies({"YES", "AOK"}); // save; not saved: back to editing
         s.reply("ESC");
         answer_read_back(s, item, "17,67");
         s.reply("NO8"); // leave without saving
     },
     [] { edit_lesson("GEOLES.3", "World Geography", "GEO", 3); },
     "NOT SAVED"},
    {"save a study guide",
     {{"GEOtxt.1", "CONTINENTS\r\n"}, {"GEOpic.1", " GLOBE \r\n"}}, // written trimmed
     {"GEOtxt.1", "GEOpic.1"},
     [](fake_screen& s) { s.keys("X").keys("\x1b").replies({"YES", "AOK"}); },
     [] { edit_study_guide("GEOtxt.1", "GEOpic.1", 3, 4, 76, 12); },
     "NOT SAVED"},
};

struct writers_fault : manager_test {
    // Runs the writer in a fresh folder, with `faults` put around the file service first and
    // `done` called after it, while the folder is there; answers the written files afterwards
    // and whether the box `told` was shown.
    template <typename Faults, typename Done>
    std::map<std::string, std::string> run(const writer& w, Faults faults, Done done, bool& told) {
        test_machine fresh;
        manager() = manager_state{};
        for (const auto& [name, bytes] : w.before) fresh.write_file(name, bytes);
        w.queue(fresh.screen);
        faults();
        w.act();
        done();
        told = !box_messages(fresh.screen.commands(), w.told).empty();
        unread = fresh.screen.unread();
        std::map<std::string, std::string> files;
        for (const char* name : w.written)
            files[name] = fresh.has_file(name) ? fresh.read_file(name) : missing;
        return files;
    }
    std::size_t unread = 0;
};

std::string before_of(const writer& w, const std::string& name) {
    for (const auto& [file, bytes] : w.before)
        if (name == file) return bytes;
    return missing;
}

TEST_F(writers_fault, each_failed_write_is_told_and_leaves_every_file_whole) {
    for (const writer& w : writers) {
        SCOPED_TRACE(w.what);
        bool told = false;
        const auto after = run(w, [] {}, [] {}, told);
        for (const char* name : w.written) ASSERT_NE(after.at(name), before_of(w, name)) << name;
        bool reached_the_end = false;
        for (int fail_at = 1; !reached_the_end && fail_at < 10; ++fail_at) {
            SCOPED_TRACE("write " + std::to_string(fail_at) + " fails");
            write_faults* faults = nullptr;
            const auto left = run(
                w, [&] { faults = &wrap_with_write_faults(fail_at); },
                [&] {
                    reached_the_end = !faults->failed();
                    unwrap_write_faults();
                },
                told);
            if (reached_the_end) {
                EXPECT_EQ(left, after);
                break;
            }
            EXPECT_TRUE(told);
            EXPECT_EQ(unread, 0u);
            int kept = 0;
            for (const char* name : w.written) {
                const std::string& now = left.at(name);
                EXPECT_TRUE(now == before_of(w, name) || now == after.at(name)) << name << ": " << now;
                kept += now == before_of(w, name);
            }
            EXPECT_GT(kept, 0) << "the file whose write failed is as it was";
        }
        EXPECT_TRUE(reached_the_end);
    }
}

TEST_F(writers_fault, a_folder_lock_that_cannot_be_had_is_told_and_changes_nothing) {
    for (const writer& w : writers) {
        SCOPED_TRACE(w.what);
        bool told = false;
        const auto left =
            run(w, [] { wrap_files().lock_problem = "another program holds it"; }, [] {}, told);
        EXPECT_TRUE(told);
        EXPECT_EQ(unread, 0u);
        for (const char* name : w.written) EXPECT_EQ(left.at(name), before_of(w, name)) << name;
    }
}

} // namespace
} // namespace tq::testing
