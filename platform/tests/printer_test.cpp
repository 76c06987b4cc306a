// The printer device: file, folder and command targets, one job per printout, readiness.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/machine.h"
#include "platform/printer.h"
#include "tests/support/file_contents.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

namespace fs = std::filesystem;

// Sends printouts to files, folders and commands, then reads what arrived there. A print_job spans
// one printout: the writes made during its life belong together, and its end finishes the job, so
// results are read only afterwards. Targets are resolved against the course folder of the test
// machine. Folder targets choose their own file names, so this helper lists the paths, sorted
// because a directory has no fixed order, and the tests compare counts or contents.
std::vector<std::string> folder_files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct printer_test : ::testing::Test {
    testing::test_machine m;
    std::string dir() { return m.folder().string(); }
    // Two writes show that the parts of one job end up together. The text must have at least two
    // characters, because substr(2) throws on a shorter one.
    static void print(printer& p, std::string_view text) {
        print_job job(p);
        p.write(text.substr(0, 2));
        p.write(text.substr(2));
    }
};

TEST_F(printer_test, a_file_target_gets_each_printout_appended) {
    m.write_file("out.prn", "old");
    auto p = make_printer("out.prn", dir());
    EXPECT_TRUE(p->ready());
    print(*p, "first\n\r\x0c");
    print(*p, "second");
    // The earlier content stays, and the line feed, carriage return and form feed arrive
    // unconverted.
    EXPECT_EQ(m.read_file("out.prn"), "oldfirst\n\r\x0csecond");
}

TEST_F(printer_test, a_folder_target_gets_one_new_file_per_printout) {
    // The slash at the end marks a folder target even though no such folder exists yet.
    auto p = make_printer("spool/", dir());
    EXPECT_TRUE(p->ready()) << "created on first use";
    // Asking for readiness must not create the folder.
    EXPECT_FALSE(fs::exists(m.folder() / "spool"));
    print(*p, "one");
    print(*p, "two");
    { print_job nothing(*p); }
    const auto names = folder_files(m.folder() / "spool");
    // Three jobs ran, but the one without any text made no file.
    ASSERT_EQ(names.size(), 2u);
    std::vector<std::string> contents;
    // read_file takes names inside the course folder, so the full path is cut down first.
    for (const auto& n : names) contents.push_back(m.read_file(fs::relative(n, m.folder()).string()));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"one", "two"}));
}

TEST_F(printer_test, a_folder_file_is_named_by_the_clock_date_and_time_and_a_counter) {
    m.clock.date = {2031, 3, 4};
    m.clock.seconds = 9 * 3600 + 5 * 60 + 7;
    auto p = make_printer("spool/", dir(), {nullptr, {}, &m.clock});
    print(*p, "one");
    m.clock.seconds = 23 * 3600 + 59 * 60 + 59;
    print(*p, "two");
    EXPECT_EQ(folder_files(m.folder() / "spool"),
              (std::vector<std::string>{(m.folder() / "spool/20310304-090507-1.prn").string(),
                                        (m.folder() / "spool/20310304-235959-2.prn").string()}));
}

TEST_F(printer_test, an_existing_directory_is_a_folder_target) {
    fs::create_directory(m.folder() / "paper");
    // An absolute target does not depend on the base folder, which is why a base that does not
    // exist does no harm. No closing slash is needed either, since the directory is already there.
    auto p = make_printer((m.folder() / "paper").string(), "/nonexistent");
    print(*p, "page");
    EXPECT_EQ(folder_files(m.folder() / "paper").size(), 1u);
}

TEST_F(printer_test, a_command_target_gets_each_printout_on_its_input) {
    // The leading bar marks a command. It appends the word "end" after its input, so one "end" per
    // printout shows that it was started anew for each job.
    auto p = make_printer("|cat >> \"" + dir() + "/piped\"; echo end >> \"" + dir() + "/piped\"",
                          dir());
    EXPECT_TRUE(p->ready());
    print(*p, "job one|");
    print(*p, "job two|");
    // end_job waits for the command, so its output is complete here.
    EXPECT_EQ(m.read_file("piped"), "job one|end\njob two|end\n");
}

TEST_F(printer_test, a_command_writes_nowhere_but_its_own_files) {
    // Its messages would land on the screen of the terminal front end, and a descriptor it
    // inherits (the device channel) would let it keep the session's channels open.
    const int kept = ::open(dir().c_str(), O_RDONLY); // inheritable, as the device socket is
    ASSERT_GE(kept, 0);
    const std::string out = dir() + "/command.out";
    // The shell looks in its own list of open descriptors for the number of the kept one, and
    // writes to command.out only if it finds it there.
    auto p = make_printer("|cat >/dev/null; echo oops >&2; test -e /proc/$$/fd/" +
                              std::to_string(kept) + " && echo leaked >> \"" + out + "\"",
                          dir());
    const std::string errors = dir() + "/errors";
    // Standard error is pointed at a file for the length of the job, so a message the command sent
    // there would be caught. The saved copy restores it before the checks.
    const int saved = ::dup(2);
    const int error_file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(error_file, 2);
    print(*p, "page");
    ::dup2(saved, 2);
    ::close(saved);
    ::close(error_file);
    ::close(kept);
    EXPECT_EQ(m.read_file("errors"), "");
    EXPECT_EQ(m.read_file("command.out"), "");
}

TEST_F(printer_test, a_target_that_cannot_be_written_is_not_ready) {
    m.write_file("plain", "x");
    // "plain" is an ordinary file, so nothing can be created beneath it, neither a file nor a
    // folder.
    EXPECT_FALSE(make_printer("plain/out.prn", dir())->ready());
    EXPECT_FALSE(make_printer("plain/", dir())->ready());
    fs::create_directory(m.folder() / "d");
    EXPECT_TRUE(make_printer("d/new.prn", dir())->ready());
    // A new file needs its folder: a missing one is never made for it.
    EXPECT_FALSE(make_printer("missing/new.prn", dir())->ready());
    auto p = make_printer("plain/out.prn", dir());
    print_job job(*p);
    // A job on an unusable target still begins, and the failure shows in the result of the write.
    EXPECT_FALSE(p->write("lost"));
}

TEST_F(printer_test, the_target_comes_from_tq_printer_then_tq_cfg_then_printouts) {
    ::unsetenv("TQ_PRINTER");
    EXPECT_EQ(printer_target(files()), "printouts/");
    m.write_file("tq.cfg", "printer = |lp -o raw\n");
    // The blanks around the equals sign are dropped, while those inside the command are kept.
    EXPECT_EQ(printer_target(files()), "|lp -o raw");
    ::setenv("TQ_PRINTER", "/tmp/x.prn", 1);
    // The setting in tq.cfg is still present, so this shows that the variable goes first.
    EXPECT_EQ(printer_target(files()), "/tmp/x.prn");
    ::unsetenv("TQ_PRINTER");
}

TEST_F(printer_test, a_target_in_the_course_folder_never_leads_out_through_a_link) {
    // Anyone who may write the folder may put a link where a printout goes: the teacher's
    // printout must not land in (or be appended to) a file of the teacher's elsewhere.
    const fs::path outside = m.folder().string() + "-outside";
    fs::create_directories(outside / "bashrc.d");
    std::ofstream(outside / ".bashrc") << "kept\n";
    fs::create_directory(m.folder() / "paper");
    struct {
        const char* target;
        const char* link;     // made in the course folder
        fs::path points_to;
    } cases[] = {
        {"notes.prn", "notes.prn", outside / ".bashrc"},
        {"printouts/", "printouts", outside / "bashrc.d"},
        {"away/notes.prn", "away", outside},
        {"paper/deep/", "paper/deep", outside / "bashrc.d"},
    };
    for (const auto& c : cases) {
        fs::create_symlink(c.points_to, m.folder() / c.link);
        std::string notice;
        auto p = make_printer(c.target, dir(), {nullptr, [&](const std::string& t) { notice = t; }});
        EXPECT_FALSE(p->ready()) << c.target;
        print(*p, "echo owned\n");
        EXPECT_TRUE(notice.starts_with("Printing failed")) << c.target << ": " << notice;
        fs::remove(m.folder() / c.link);
    }
    EXPECT_EQ(testing::file_contents(outside / ".bashrc"), "kept\n");
    EXPECT_TRUE(fs::is_empty(outside / "bashrc.d"));
    EXPECT_EQ(folder_files(outside).size(), 2u);
    // Without the links the same targets print in the course folder.
    for (const char* target : {"notes.prn", "printouts/", "paper/deep/"}) {
        std::string notice;
        auto p = make_printer(target, dir(), {nullptr, [&](const std::string& t) { notice = t; }});
        EXPECT_TRUE(p->ready()) << target;
        print(*p, "report\n");
        EXPECT_TRUE(notice.starts_with("Printed to")) << target << ": " << notice;
    }
    fs::remove_all(outside);
}

TEST_F(printer_test, the_default_folder_is_made_in_the_course_directory) {
    auto p = make_printer("printouts/", dir());
    print(*p, "report");
    EXPECT_EQ(folder_files(m.folder() / "printouts").size(), 1u);
}

TEST_F(printer_test, each_finished_job_tells_where_it_went_or_why_it_failed) {
    m.write_file("plain", "x");
    const struct {
        std::string target;
        std::string notice; // a "*" stands for the date, time and counter of a folder's file
    } cases[] = {
        {"out.prn", "Printed to out.prn"},
        {"spool/", "Printed to spool/*.prn"},
        {"|cat >/dev/null", "Printed to |cat >/dev/null"},
        {"|cat >/dev/null; exit 3", "Printing failed: cat >/dev/null; exit 3 ended with status 3"},
        {"plain/out.prn", "Printing failed: plain/out.prn cannot be written"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> notices;
        // The null pointer means no text setter, and the callback collects the notices.
        auto p = make_printer(c.target, dir(), {nullptr, [&](const std::string& t) { notices.push_back(t); }});
        { print_job nothing(*p); }
        EXPECT_TRUE(notices.empty()) << c.target << ": a job that printed nothing says nothing";
        print(*p, "page\f");
        // The empty job and the printed one together give a single notice, also when printing
        // failed.
        ASSERT_EQ(notices.size(), 1u) << c.target;
        const auto star = c.notice.find('*');
        if (star == std::string::npos) {
            EXPECT_EQ(notices[0], c.notice);
        } else {
            // For the folder target the notice must begin with "Printed to spool/" and end in
            // ".prn", whatever stands between.
            EXPECT_EQ(notices[0].substr(0, star), c.notice.substr(0, star));
            EXPECT_TRUE(notices[0].ends_with(c.notice.substr(star + 1))) << notices[0];
            // "Printed to " is 11 characters long, so the rest is the path of the new file
            // relative to the course folder.
            EXPECT_TRUE(fs::exists(m.folder() / notices[0].substr(11))) << notices[0];
        }
    }
}

// Sets text in capitals, as a stand-in for a printer language.
struct capitals : text_setter {
    int jobs = 0;
    typeset_job set(std::string_view text) override {
        // Counting the calls shows whether a job arrives whole or piece by piece.
        ++jobs;
        std::string out(text);
        // toupper is undefined for negative values, which a plain char above 127 can have, hence
        // the cast to unsigned.
        for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return {out, ".cap"};
    }
};

TEST_F(printer_test, a_text_setter_gets_each_text_job_whole_and_documents_pass_as_written) {
    // The test keeps a share of the setter so that it can read the count after printing.
    auto setter = std::make_shared<capitals>();
    auto p = make_printer("spool/", dir(), {setter, {}});
    print(*p, "report one");
    // The document brings its own extension and bypasses the setter, so its lower case letters
    // survive.
    p->begin_document(".pdf");
    p->write("%PDF-picture");
    p->end_job();
    // This text is written without a print_job, and it is still waiting when the next document
    // begins.
    p->write("lesson ");
    p->begin_document(".png"); // ends the text job first
    p->write("PNG");
    p->end_job();
    // The two are "report one", although it came in two writes, and "lesson ", which the picture
    // cut off.
    EXPECT_EQ(setter->jobs, 2);
    std::vector<std::string> got;
    for (const auto& n : folder_files(m.folder() / "spool"))
        got.push_back(fs::path(n).extension().string() + " " + m.read_file(fs::relative(n, m.folder()).string()));
    std::sort(got.begin(), got.end());
    // Four files result: the setter's extension on both texts, and the given extension on each
    // document.
    EXPECT_EQ(got, (std::vector<std::string>{".cap LESSON ", ".cap REPORT ONE", ".pdf %PDF-picture", ".png PNG"}));
}

// Binds the text jobs of a printout into one "document": the jobs in brackets.
struct binder : capitals {
    bool binds = true;
    std::string bound;
    bool begin_printout() override {
        bound.clear();
        return binds;
    }
    void bind(std::string_view text) override { bound += "[" + std::string(text) + "]"; }
    typeset_job end_printout() override { return {bound, ".doc"}; }
};

TEST_F(printer_test, a_binding_setter_makes_the_jobs_of_a_printout_one_document_with_one_notice) {
    auto setter = std::make_shared<binder>();
    std::vector<std::string> notices;
    auto p = make_printer("spool/", dir(), {setter, [&](const std::string& n) { notices.push_back(n); }});
    p->write("before");  // a job open when the printout begins goes out on its own
    p->begin_printout();
    print(*p, "contents");
    {
        const whole_printout inner(*p); // part of the outer printout
        print(*p, "test");
    }
    print(*p, "practice");
    p->end_printout();
    { const whole_printout nothing(*p); } // a printout of no job leaves no file
    EXPECT_EQ(setter->jobs, 1); // only "before" was set as a job of its own
    std::vector<std::string> got;
    for (const auto& n : folder_files(m.folder() / "spool"))
        got.push_back(fs::path(n).extension().string() + " " + m.read_file(fs::relative(n, m.folder()).string()));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{".cap BEFORE", ".doc [contents][test][practice]"}));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(notices[1].ends_with(".doc")) << notices[1];

    // A setter that does not bind (a raw printer) leaves each job a printout of its own.
    setter->binds = false;
    {
        const whole_printout printout(*p);
        print(*p, "one");
        print(*p, "two");
    }
    EXPECT_EQ(folder_files(m.folder() / "spool").size(), 4u);
    EXPECT_EQ(notices.size(), 4u);
}

// A printout still open when the printer goes (the program ends) is not lost.
TEST_F(printer_test, a_printout_open_at_the_end_goes_out) {
    auto setter = std::make_shared<binder>();
    {
        auto p = make_printer("out.doc", dir(), {setter, {}});
        p->begin_printout();
        print(*p, "left open");
    }
    EXPECT_EQ(m.read_file("out.doc"), "[left open]");
}

} // namespace
} // namespace tq
