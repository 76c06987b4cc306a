// The system-manager menu against the fake screen manager: the feedback sample, the panels,
// the dispatch of each reply and the way out.
#include <gtest/gtest.h>

#include "manager/manager_menu.h"
#include "manager/manager_start.h"
#include "manager/tests/manager_fixture.h"

namespace tq::testing {
namespace {

// Commands that open the menu form, drawn while invisible and then shown at once. The feedback
// sample follows them.
const std::vector<std::string> menu_opened{"OPTION,VERTICAL,Y", "OPTION,EFFECT,INVISIBLE",
                                           "OPEN,SYS_MANS.AID,1,1", "OPTION,EFFECT,VISIBLE"};
// Commands of the way out after EXT, which also turn the vertical option off again.
const std::vector<std::string> menu_closed{"OPTION,VERTICAL,N", "OPTION,EFFECT,INVISIBLE",
                                           "CLOSE", "OPTION,EFFECT,VISIBLE"};

// Expected commands when a reply changes the panel: the form is closed and opened afresh, which
// drops the previous panel, and the given pieces are merged before it becomes visible. No sample
// picture is among them.
std::vector<std::string> panel(std::initializer_list<std::string> merges) {
    std::vector<std::string> c{"OPTION,EFFECT,INVISIBLE", "CLOSE", "OPEN,SYS_MANS.AID,1,1"};
    c.insert(c.end(), merges);
    c.push_back("OPTION,EFFECT,VISIBLE");
    return c;
}

// Fixture for the menu, with the manager state reset by its base. The screen record keeps growing,
// so a test that runs the menu more than once has to call clear_record between runs; otherwise
// run_menu would cut the first run's opening and return both runs.
struct manager_menu : manager_test {
    // Runs the menu over the replies (each answers one "SCREEN,INPUT" of the menu, with the
    // replies of whatever it opens queued in between by the test) and returns the commands
    // after the sample, folded with `outline`.
    std::vector<std::string> run_menu() {
        // A fixed draw of 0 gives the same first sample in each run, so the part cut off below has
        // a known length.
        m.random.values = {0};
        run_manager_menu();
        auto c = outline(m.screen.commands());
        // The seven are the four commands of menu_opened, one MERGE and two DISPLAY lines. The
        // menu must have recorded at least that many.
        return {c.begin() + 7, c.end()}; // the menu, the sample picture and its two lines
    }
    // Algebra is row 1 and Biology row 2 of the subject picker; the tests choose by these row
    // numbers.
    void write_subjects() { m.write_file("tqseries.dat", "Algebra,ALG\r\nBiology,BIO\r\n"); }
};

// The expected samples fit r × 15 / 32768 rounded down, and the draws sit at the edges of the
// steps: 2184 gives 0 and 2185 gives 1, 10922 gives 4 and 10923 gives 5, 21845 gives 9 and 21846
// gives 10, and the largest, 32767, gives 14.
TEST_F(manager_menu, shows_the_feedback_sample_of_the_drawn_number) {
    struct {
        int r;
        const char *picture, *line1, *line2;
    } cases[] = {
        {0, "112right", "getting the right answer", "on the 1st or 2nd try."},
        {2184, "112right", "getting the right answer", "on the 1st or 2nd try."},
        {2185, "212right", "getting the right answer", "on the 1st or 2nd try."},
        {10922, "512right", "getting the right answer", "on the 1st or 2nd try."},
        {10923, "112wrong", "getting the wrong answer", "on the 1st or 2nd try."},
        {21845, "512wrong", "getting the wrong answer", "on the 1st or 2nd try."},
        {21846, "13right", "getting the right answer", "on the third try."},
        {32767, "23wrong", "getting the wrong answer", "on the third try."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        m.screen.clear_record();
        m.random.values = {c.r};
        m.screen.reply("EXT");
        run_manager_menu();
        // Compared with the raw record, because run_menu cuts off the very sample that is tested
        // here.
        EXPECT_EQ(m.screen.commands(),
                  menu_opened + seq({std::string("MERGE,") + c.picture + ".img,11,52",
                                     std::string("DISPLAY,WHATIS,1=") + c.line1,
                                     std::string("DISPLAY,WHATIS,2=") + c.line2, "SCREEN,INPUT"}) +
                      menu_closed);
    }
}

TEST_F(manager_menu, panels_reopen_the_form_without_a_new_sample_and_unknown_replies_do_nothing) {
    // Six replies, six inputs. "XYZ" and the empty reply lead straight to the next SCREEN,INPUT
    // with nothing redrawn, which is why three inputs stand in a row after the first panel.
    m.screen.replies({"MUS", "XYZ", "", "MSU", "REP", "EXT"});
    EXPECT_EQ(run_menu(), seq({"SCREEN,INPUT"}) + panel({"MERGE,EDITUSER.AID,3,42"}) +
                              seq({"SCREEN,INPUT", "SCREEN,INPUT", "SCREEN,INPUT"}) +
                              panel({"MERGE,EDITSUBJ.AID,3,42"}) + seq({"SCREEN,INPUT"}) +
                              panel({"MERGE,EDITLESS.AID,3,42", "MERGE,REPORTSS.AID,5,50"}) +
                              seq({"SCREEN,INPUT"}) + menu_closed);
    EXPECT_TRUE(m.random.values.empty());
    EXPECT_EQ(m.screen.unread(), 0u);
}

// MLE draws its panel first and then opens the subject picker by itself. Esc leaves no subject
// chosen, so the buttons stay away; the second run picks row 2, and the buttons and the subject's
// name are merged into the panel already open.
TEST_F(manager_menu, lessons_panel_offers_the_lesson_buttons_only_once_a_subject_is_chosen) {
    write_subjects();
    m.screen.reply("MLE");
    answer_picker(m.screen, "ESC");
    m.screen.reply("MLE");
    answer_picker(m.screen, "RET", 2);
    m.screen.reply("EXT");
    const auto lessons_panel = panel({"MERGE,EDITLESS.AID,3,42"});
    EXPECT_EQ(run_menu(), seq({"SCREEN,INPUT"}) + lessons_panel + subject_picker() +
                              seq({"SCREEN,INPUT"}) + lessons_panel + subject_picker() +
                              seq({"MERGE,EDLESOPT.AID,5,50", "DISPLAY,SUBJECT=Biology",
                                   "SCREEN,INPUT"}) +
                              menu_closed);
    EXPECT_EQ(manager().subject_name, "Biology");
    EXPECT_EQ(manager().subject_prefix, "BIO");
}

TEST_F(manager_menu, each_action_reply_starts_its_action) {
    // Each action is left at its first question; what it shows first tells it apart.
    write_subjects();
    // One user on file, so that the edit and delete pickers have someone to list.
    m.write_file("PLR.1", "Ann Lee, ,1\r\n");
    struct {
        const char* reply;
        std::vector<std::string> leave; // the replies that leave the action at once
        const char* shown;
    } cases[] = {
        {"AUS", {"ESC"}, "DISPLAY,MESS,1=Enter first and"},
        {"EUS", {"0", "0", "10", "ESC", "1"}, "DISPLAY,SCRTIT=SELECT A USER TO BE EDITED"},
        {"DUS", {"0", "0", "10", "ESC", "1"}, "DISPLAY,SCRTIT=SELECT A USER TO BE DELETED"},
        {"DSB", {"0", "0", "10", "ESC", "1"}, "DISPLAY,SCRTIT=SELECT SUBJECT"},
        {"ASB", {"ESC"}, "DISPLAY,MESS,1=Name of the new"},
        {"PST", {"0", "0", "10", "ESC", "1"}, "DISPLAY,SCRTIT=SELECT SUBJECT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        m.screen.clear_record();
        m.screen.reply(c.reply);
        // Queued between the menu's reply and EXT, because the action reads from the same queue.
        // If it took more or fewer replies than listed, EXT would not reach the menu at the right
        // moment.
        for (const auto& r : c.leave) m.screen.reply(r);
        m.screen.reply("EXT");
        EXPECT_TRUE(contains(run_menu(), c.shown));
        EXPECT_EQ(m.screen.unread(), 0u);
    }
}

TEST_F(manager_menu, help_shows_the_system_manager_topic) {
    // A line starting with "~" names a topic and its text follows. Another topic stands first, so
    // the right one has to be searched for.
    m.write_file("tqhelp.txt", "~other.hlp\nnot this\n~sysmanh.hlp\nThe manager's help.\n");
    m.screen.reply("HLP");
    answer_picker(m.screen, "ESC");
    m.screen.reply("EXT");
    const auto c = run_menu();
    EXPECT_TRUE(contains(c, "OPEN,HELP_SCR.AID,4,8"));
    // Looked up in the raw record, since outline folds a list and its lines into "pick".
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=The manager's help."));
}

TEST_F(manager_menu, lesson_actions_work_on_the_subject_of_the_last_picker) {
    // The picker of a subject deletion (answered no) chooses Biology; the lesson buttons then
    // act on it (the add button's editor has tests of its own).
    write_subjects();
    m.write_file("ALGidx.dat", "1,Sums\r\n");
    m.write_file("BIOidx.dat", "1,Cells\r\n");
    // Algebra is current at the start, so a lesson action that ignored the later picker would
    // report ALG.
    choose_current_subject("Algebra", "ALG");
    m.screen.reply("DSB");
    answer_picker(m.screen, "RET", 2);
    // Declining the deletion keeps the subject but does not undo the choice: Biology stays
    // current.
    m.screen.reply("NO8");
    // Each lesson action ends in a message box that AOK closes. Both indexes list a lesson, but no
    // lesson file exists, so the box reports none found.
    m.screen.replies({"ELE", "AOK", "DLE", "AOK", "EXT"});
    const auto c = run_menu();
    EXPECT_EQ(count_starting(c, "DISPLAY,MESSAGE,1=There were no lessons found for BIO."), 2);
    EXPECT_EQ(count_starting(c, "DISPLAY,MESSAGE,1=There were no lessons found for ALG."), 0);
    EXPECT_TRUE(m.has_file("ALGidx.dat"));
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(manager_menu, printouts_ask_for_a_subject_and_then_a_lesson_except_the_puzzle_list) {
    // Each picker is left with Esc, so that no printout runs.
    write_subjects();
    // A lesson file without an ALGidx.dat, which makes the lesson picker rebuild the catalogue.
    m.write_file("ALGles.4", "Fractions\r\n");
    // The catalogue is rebuilt behind a second wait notice.
    const auto lesson_picker =
        seq({"OPTION,EFFECT,INVISIBLE", "OPEN,WAITMESS.IMG,9,9", "OPTION,EFFECT,VISIBLE",
             "OPEN,WAITMESS.IMG,9,9", "CLOSE", "CLOSE"}) +
        short_list("SELECT A LESSON");
    for (const char* reply : {"PLS", "PTS"}) {
        SCOPED_TRACE(reply);
        m.screen.clear_record();
        m.screen.reply(reply);
        answer_picker(m.screen, "RET", 1);
        answer_picker(m.screen, "ESC");
        m.screen.reply("EXT");
        EXPECT_EQ(run_menu(), seq({"SCREEN,INPUT"}) + subject_picker() + lesson_picker +
                                  seq({"SCREEN,INPUT"}) + menu_closed);
        // With the index left in place, the second pass would not show the nested wait notice that
        // lesson_picker expects.
        files().remove("ALGidx.dat"); // rebuilt again by the next run
        EXPECT_EQ(m.screen.unread(), 0u);
    }
    m.screen.clear_record();
    // The puzzle list needs only a subject, so a single picker run is queued and Esc there returns
    // to the menu.
    m.screen.reply("PPZ");
    answer_picker(m.screen, "ESC");
    m.screen.reply("EXT");
    EXPECT_EQ(run_menu(), seq({"SCREEN,INPUT"}) + subject_picker() + seq({"SCREEN,INPUT"}) +
                              menu_closed);
}

// Run both ways: started from elsewhere, the first command is already the menu's own; on its own,
// the screen is initialised and the library opened first.
TEST(manager_start, seeds_from_the_time_of_day_and_sets_up_only_when_run_on_its_own) {
    for (bool on_its_own : {false, true}) {
        SCOPED_TRACE(on_its_own);
        test_machine m;
        m.clock.seconds = 4242;
        m.screen.reply("EXT");
        run_manager_program(on_its_own);
        // The expected state is worked out separately: the seed 4242 from the clock, advanced by
        // one next_random. A second draw or another seed would end in a different state.
        std::uint32_t seeded = 4242;
        next_random(seeded); // the sample's draw
        EXPECT_EQ(m.random.state, seeded);
        const auto& c = m.screen.commands();
        EXPECT_EQ(c.front(), on_its_own ? "OPTION,INITIAL" : "OPTION,VERTICAL,Y");
        EXPECT_EQ(contains(c, "LIBRARY,DISK,TQDE.LBR"), on_its_own);
    }
}

} // namespace
} // namespace tq::testing
