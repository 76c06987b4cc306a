// The login screen, the supervisor credential check and the main menu against the fake
// screen manager.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/run_state.h"
#include "common/settings_notice.h"
#include "common/type_ahead.h"
#include "learn/credential.h"
#include "learn/main_menu.h"
#include "learn/tests/screen_script.h"
#include "platform/settings.h"
#include "tests/support/test_machine.h"
#include "text/text_utils.h"

namespace tq::testing {
namespace {

// The login screen on an EGA display. On CGA a MERGE of LOGO.IMG comes right after the OPEN, so
// the CGA tests spell out their own lists instead of using this one.
const std::vector<std::string> login_screen{"OPTION,EFFECT,INVISIBLE", "OPEN,MAINSCR.AID,1,1",
                                            "MERGE,SCR_TIT.AID,3,42", "MERGE,BUTT2.AID,20,50",
                                            "OPTION,EFFECT,VISIBLE"};
// The password box on EGA. On CGA the MERGE of PASSBOX.IMG is left out.
const std::vector<std::string> password_box_opened{
    "OPTION,EFFECT,INVISIBLE", "OPEN,PASSBOX.AID,10,26", "MERGE,PASSBOX.IMG,10,26",
    "OPTION,EFFECT,VISIBLE"};
// One wait for a key in the password box. It is kept apart from the opening because a key the box
// doesn't act on repeats these three commands without drawing the box again.
const std::vector<std::string> password_input{"SCREEN,FIRST,PASS", "EXIT,RET=V,ESC=A",
                                              "SCREEN,INPUT/RC"};
// The typed text is fetched before the box closes. After Escape there is just the CLOSE, as the
// text is not wanted.
const std::vector<std::string> password_read{"SCREEN,RECOVER,PASS", "CLOSE"};

// Base of the login and menu tests: a roster of two students and no tq.cfg, so no supervisor
// password until set_password is called. A test queues its replies first, in the order the screens
// will ask for them, then runs the login and compares the recorded commands.
struct login : ::testing::Test {
    test_machine m;
    void SetUp() override {
        // Roster: 1 SUPERVISOR, 2 "brown, ann" (3), 3 "Smith, John" (7).
        m.write_file("plridx.dat", "7,John Smith\n3,ann brown\n");
        m.write_file("PLR.3", "ann brown, ,3\n");
        m.write_file("PLR.7", "John Smith, ,7\nGEO,1,12/1/2026,80,12/1/2026,80,1,0\n");
    }
    // Writes tq.cfg as a whole, replacing what was there, with the supervisor line after a comment
    // and another setting.
    void set_password(const std::string& password) {
        m.write_file("tq.cfg", "# settings\nprinter = out\nsupervisor = " +
                                   hash_password(password) + "\n");
    }
    // Picks the SUPERVISOR entry and types a password into the box.
    void answer_supervisor(const std::string& password, std::string_view key = "RET") {
        answer_picker(m.screen, "RET", 1);
        // The key that ends the input is asked for first and the text of the field second, so the
        // replies must be queued in this order.
        m.screen.reply(key).reply(password);
    }
};

TEST_F(login, a_student_is_picked_and_becomes_the_current_user) {
    answer_picker(m.screen, "RET", 2);
    pick_user();
    // outline() shortens a run of the picker to "pick", so its keys and rows are looked up in the
    // full record below.
    EXPECT_EQ(outline(m.screen.commands()), login_screen + seq({"pick", "CLOSE"}));
    EXPECT_TRUE(contains(m.screen.commands(), "EXIT,ESC=A,FK0=V,RET=V,PGU=A,PGD=A,HOM=A,END=A,"
                                              "UPA=A,DNA=A,UPA=P,DNA=N,TAB=A,BAT=A,ESC=A"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=SUPERVISOR"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,2=brown, ann"));
    // The index file has "ann brown", but the list and the current user have the last name first.
    // The number is the player's 3 from the file, not the position 2 in the list.
    EXPECT_EQ(run().current_user, "brown, ann");
    EXPECT_EQ(run().current_player_number, 3);
}

TEST_F(login, help_and_other_keys_run_the_picker_again_and_escape_leaves) {
    // The login shows the section "~logonh.hlp", which ends at the next line starting with "~".
    m.write_file("tqhelp.txt", "~logonh.hlp\nPick your name.\n~other\nno\n");
    run().cga_display = true;
    answer_picker(m.screen, "HLP");
    answer_picker(m.screen, "ESC"); // leaves the help window
    answer_picker(m.screen, "TAB");
    answer_picker(m.screen, "ESC");
    pick_user();
    // Three "pick" entries stand for four answers: HLP, the Escape that leaves the help, and then
    // TAB and the last Escape together. The help window has no HELP_SCR.IMG here because the
    // display is CGA.
    const std::vector<std::string> expected{
        "OPTION,EFFECT,INVISIBLE", "OPEN,MAINSCR.AID,1,1", "MERGE,LOGO.IMG,3,1",
        "MERGE,SCR_TIT.AID,3,42", "MERGE,BUTT2.AID,20,50", "OPTION,EFFECT,VISIBLE", "pick",
        "OPEN,WAITMESS.IMG,9,9", "CLOSE", "OPTION,EFFECT,INVISIBLE", "OPEN,HELP_SCR.AID,4,8",
        "OPTION,EFFECT,VISIBLE", "pick", "CLOSE", "SCREEN,FIRST", "pick", "CLOSE"};
    EXPECT_EQ(outline(m.screen.commands()), expected);
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=Pick your name."));
    // This name in place of a user tells the caller that the login was left without a choice;
    // run_main_menu then returns without showing a menu.
    EXPECT_EQ(run().current_user, "BACKTOCREDITS");
}

TEST_F(login, without_a_password_setting_the_supervisor_is_told_how_to_set_one) {
    answer_picker(m.screen, "RET", 1);
    m.screen.reply("AOK");
    // BAK leaves the picker just as Escape does.
    answer_picker(m.screen, "BAK");
    pick_user();
    // The message comes straight after the pick: with no password set, the password box isn't
    // opened at all.
    EXPECT_EQ(outline(m.screen.commands()),
              login_screen + seq({"pick"}) +
                  message_box_commands("NO PASSWORD", {"No supervisor password is set. Set one",
                                                       "with: tqlearn",
                                                       "--set-supervisor-password"}) +
                  seq({"pick", "CLOSE"}));
    EXPECT_EQ(run().current_user, "BACKTOCREDITS");
}

TEST_F(login, a_wrong_password_waits_a_second_and_denies_access) {
    set_password("open sesame");
    // One letter short of the real password, so a check that accepts the beginning of it would
    // fail here.
    answer_supervisor("open sesam");
    m.screen.reply("AOK");
    answer_picker(m.screen, "ESC");
    pick_user();
    EXPECT_EQ(outline(m.screen.commands()),
              login_screen + seq({"pick"}) + password_box_opened +
                  password_input + password_read +
                  message_box_commands("ACCESS DENIED", {"That is not the supervisor password."}) +
                  seq({"pick", "CLOSE"}));
    // The test machine logs the wait of 1000 milliseconds, so the delay after a wrong password can
    // be checked from the log.
    EXPECT_EQ(m.log, seq({"wait 1000"}));
    EXPECT_EQ(run().current_user, "BACKTOCREDITS");
    // What was typed must not turn up in the screen's echo. "sesam" is the part searched for.
    EXPECT_EQ(m.screen.echo().find("sesam"), std::string::npos);
}

TEST_F(login, the_right_password_logs_in_the_supervisor_as_player_0) {
    set_password("open sesame");
    // A number left over from an earlier user, to show that the supervisor's login sets it to 0
    // and does not just leave it alone.
    run().current_player_number = 7;
    answer_picker(m.screen, "RET", 1);
    m.screen.replies({"TAB", "AOK", "open sesame"}); // a key the box does not act on, then OK
    pick_user();
    // password_input appears twice, once for TAB and once for AOK. The text is fetched after the
    // second, and AOK accepts it as RET would.
    EXPECT_EQ(outline(m.screen.commands()),
              login_screen + seq({"pick"}) + password_box_opened +
                  password_input + password_input + password_read +
                  seq({"CLOSE"}));
    EXPECT_EQ(run().current_user, "SUPERVISOR");
    EXPECT_EQ(run().current_player_number, 0);
    // The right password costs no wait.
    EXPECT_TRUE(m.log.empty());
    EXPECT_EQ(m.screen.echo().find("sesame"), std::string::npos);
}

TEST_F(login, escape_in_the_password_box_runs_the_picker_again_without_a_message) {
    set_password("open sesame");
    run().cga_display = true;
    answer_picker(m.screen, "RET", 1);
    // No password text is queued after the Escape. Had the box fetched the field, it would have
    // taken the next picker reply and upset the rest of the script.
    m.screen.reply("ESC");
    answer_picker(m.screen, "RET", 3);
    pick_user();
    const std::vector<std::string> expected{
        "OPTION,EFFECT,INVISIBLE", "OPEN,MAINSCR.AID,1,1", "MERGE,LOGO.IMG,3,1",
        "MERGE,SCR_TIT.AID,3,42", "MERGE,BUTT2.AID,20,50", "OPTION,EFFECT,VISIBLE", "pick",
        "OPTION,EFFECT,INVISIBLE", "OPEN,PASSBOX.AID,10,26", "OPTION,EFFECT,VISIBLE",
        "SCREEN,FIRST,PASS", "EXIT,RET=V,ESC=A", "SCREEN,INPUT/RC", "CLOSE", "pick", "CLOSE"};
    EXPECT_EQ(outline(m.screen.commands()), expected);
    EXPECT_EQ(run().current_user, "Smith, John");
    EXPECT_EQ(run().current_player_number, 7);
}

TEST_F(login, a_password_setting_that_is_no_hash_denies_every_password) {
    // The typed password equals the setting letter for letter, yet it is refused: the setting has
    // to be a crypt hash, and plain text is no fallback.
    m.write_file("tq.cfg", "supervisor = plaintext\n");
    answer_supervisor("plaintext");
    m.screen.reply("AOK");
    answer_picker(m.screen, "ESC");
    pick_user();
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,TITLE=ACCESS DENIED"));
    EXPECT_EQ(run().current_user, "BACKTOCREDITS");
}

TEST_F(login, a_student_entry_named_supervisor_needs_the_password_too) {
    // Entry 1 is the built-in SUPERVISOR and entry 2 this student, shown as "supervisor". The name
    // is compared without regard to capitals, so picking it leads to the password check and not to
    // a student login.
    m.write_file("plridx.dat", "9, supervisor\n");
    answer_picker(m.screen, "RET", 2);
    m.screen.reply("AOK"); // no password is set
    answer_picker(m.screen, "ESC");
    pick_user();
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,2=supervisor"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,TITLE=NO PASSWORD"));
    EXPECT_EQ(run().current_user, "BACKTOCREDITS");
}

// A school on one course folder: the login list holds every student, types ahead past a
// class of 100, and tells students of one name apart by their player numbers.
std::string school_index(int students) {
    std::string index;
    char line[40];
    for (int n = 1; n <= students; ++n) {
        // The zeros in front make the order of the names the same as the order of the numbers:
        // Pupil0099 sorts before Pupil0100, and pupil 1500 has the player number 1500.
        std::snprintf(line, sizeof line, "%d,Ann Pupil%04d\n", n, n);
        index += line;
    }
    return index;
}

// The EXIT command of the login's picker: its keys, and the type-ahead keys when asked.
std::string login_keys(bool typing) {
    return "EXIT,ESC=A,FK0=V,RET=V,PGU=A,PGD=A,HOM=A,END=A,UPA=A,DNA=A,UPA=P,DNA=N,TAB=A,BAT=A,"
           "ESC=A" +
           std::string(typing ? type_ahead_key_actions() : "");
}

TEST_F(login, past_a_class_of_100_the_login_list_types_ahead) {
    // The two sides of the limit: 100 students still get the plain picker, and 101 get the
    // type-ahead keys as well.
    for (int students : {100, 101}) {
        SCOPED_TRACE(std::to_string(students) + " students");
        // A machine of its own for each round, so that the commands of the first login don't count
        // in the second.
        test_machine school;
        school.write_file("plridx.dat", school_index(students));
        answer_picker(school.screen, "ESC");
        pick_user();
        EXPECT_TRUE(contains(school.screen.commands(), login_keys(students > 100)));
        EXPECT_EQ(outline(school.screen.commands()), login_screen + seq({"pick", "CLOSE"}));
    }
}

TEST_F(login, the_1500th_of_2000_students_logs_in_after_a_few_letters) {
    m.write_file("plridx.dat", school_index(2000));
    m.screen.replies({"0", "0", "10"});
    // Of the numbers 1 to 2000, the names starting with "Pupil15" are 1500 to 1599, so Pupil1500
    // is the first match. The small "p" shows that capitals don't matter.
    answer_typing(m.screen, "pupil15");
    m.screen.replies({"RET", "1"});
    pick_user();
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=Pupil1500, Ann"));
    EXPECT_EQ(run().current_user, "Pupil1500, Ann");
    EXPECT_EQ(run().current_player_number, 1500);
    // No reply is left over, so the login asked for exactly the replies queued above.
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(login, students_of_one_name_are_told_apart_by_their_numbers) {
    // Number 9 stands before 7 in the file, but the list orders equal names by number: 1
    // SUPERVISOR, 2 brown, 3 Smith (7), 4 Smith (9). Picking entry 4 therefore gives player 9.
    m.write_file("plridx.dat", "9,John Smith\n3,ann brown\n7,John Smith\n");
    answer_picker(m.screen, "RET", 4);
    pick_user();
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,3=Smith, John (7)"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,4=Smith, John (9)"));
    EXPECT_EQ(run().current_user, "Smith, John") << "the number is only shown, not the name";
    EXPECT_EQ(run().current_player_number, 9);
}

long count(const std::vector<std::string>& commands, std::string_view command) {
    return std::count(commands.begin(), commands.end(), command);
}

// The course folder opened to the class, as docs/security.md sets it up: its tq.cfg can no
// longer hold the password or a printer command.
struct class_folder : login {
    std::string folder = m.folder().string();
    // TQ_CONFIG is cleared so that the tq.cfg of the course folder is the one looked at, and the
    // folder is then opened to its group, which is what makes that file's settings be ignored.
    void SetUp() override {
        login::SetUp();
        ::unsetenv("TQ_CONFIG");
        ::chmod(folder.c_str(), 02770);
    }
    // Takes the group's access away again, so the folder is private once more when the test ends.
    void TearDown() override { ::chmod(folder.c_str(), 0700); }
};

TEST_F(class_folder, a_password_that_another_account_could_have_set_opens_nothing) {
    // The hash is valid and would match. The password is refused because of who may write to the
    // folder, not because of its text.
    set_password("open sesame");
    for (int attempt = 0; attempt < 2; ++attempt) {
        answer_picker(m.screen, "RET", 1);
        m.screen.reply("AOK");
    }
    answer_picker(m.screen, "ESC");
    pick_user();
    const std::string why = "The supervisor password of " + folder + "/tq.cfg is ignored: " +
                            folder + " may be written by other accounts (mode 2770).";
    // Built without text first, because the path of the folder, and so the number of lines,
    // differs from run to run.
    std::vector<std::string> box = message_box_commands(settings_ignored_title, {});
    int line = 0;
    // The text is wrapped at 38 characters and numbered from 1. Each line goes in before the box's
    // last two commands, which must stay behind the text.
    for (const std::string& text : wrap_text(why, 38))
        box.insert(box.end() - 2, "DISPLAY,MESSAGE," + std::to_string(++line) + "=" + text);
    EXPECT_EQ(outline(m.screen.commands()),
              login_screen + seq({"pick"}) + box + seq({"pick"}) + box + seq({"pick", "CLOSE"}))
        << "each try says why, and no password box opens";
    EXPECT_EQ(run().current_user, "BACKTOCREDITS");
    // The reason the settings code reports is the very sentence shown on the screen.
    EXPECT_EQ(find_setting(files(), supervisor_setting).ignored, std::vector<std::string>{why});
}

TEST_F(class_folder, the_supervisor_is_told_once_of_the_printer_command_that_was_ignored) {
    // The password kept where no student can reach it; a printer command left in the folder.
    const std::string config = folder + ".cfg";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the settings are read.
    std::ofstream(config) << "supervisor = " << hash_password("open sesame") << "\n";
    ::setenv("TQ_CONFIG", config.c_str(), 1);
    m.write_file("tq.cfg", "printer = |id > /tmp/x; cat > /dev/null\n");
    std::ostringstream errors;
    // The message for the error stream is written at once. The box on the screen waits until the
    // supervisor logs in.
    note_ignored_settings(ignored_settings(files()), "tqlearn", errors); // as start-up does
    EXPECT_EQ(errors.str(), "tqlearn: The printer setting of " + folder + "/tq.cfg is ignored: " +
                                folder + " may be written by other accounts (mode 2770).\n");
    // Two logins in one run: the second has no AOK queued, so a second notice would use up a reply
    // meant for something else.
    for (int time = 0; time < 2; ++time) {
        answer_supervisor("open sesame");
        if (time == 0) m.screen.reply("AOK"); // the notice, the first time only
        pick_user();
        EXPECT_EQ(run().current_user, "SUPERVISOR");
    }
    EXPECT_EQ(count(m.screen.commands(), "DISPLAY,TITLE=SETTINGS IGNORED"), 1);
    // An ignored setting reads as if it were not there, so the command in it never gets as far as
    // the printing code.
    EXPECT_EQ(read_setting(files(), printer_setting), std::nullopt);
    ::unsetenv("TQ_CONFIG");
    // The file is outside the test machine's folder, so the test deletes it itself.
    std::remove(config.c_str());
}

// Adds the menu to the login fixture. The menu starts with the login, so a test queues the
// picker's answer before the menu's keys.
struct main_menu : login {
    // Runs the menu to the end of the scripted replies (the end of input ends it).
    void run_menu() {
        // Reading past the last queued reply throws input_closed. Tests whose script ends with a
        // key that leaves the menu call run_main_menu directly and need no catch.
        try {
            run_main_menu();
        } catch (const input_closed&) {
        }
    }
    // The commands after the menu screen has been built.
    std::vector<std::string> after_menu_opened() const {
        const auto& c = m.screen.commands();
        // Looks for the whole command, so the "SCREEN,INPUT/RC" of the password box is passed over
        // and the first hit is the menu's own wait. If the menu never opened, the result is empty.
        auto it = std::find(c.begin(), c.end(), "SCREEN,INPUT");
        return {it, c.end()};
    }
};

TEST_F(main_menu, leaving_the_login_goes_back_without_a_menu) {
    answer_picker(m.screen, "ESC");
    run_main_menu();
    // After the blank picture and the login nothing more is drawn, so the menu was not built.
    EXPECT_EQ(outline(m.screen.commands()),
              seq({"MERGE,BLANK.IMG,3,42"}) + login_screen +
                  seq({"pick", "CLOSE"}));
}

TEST_F(main_menu, a_student_gets_the_student_menu_with_its_help_and_leaves_with_UEX) {
    // Both help sections are present, so the test can tell that a student gets "~stmnmen.hlp" and
    // not the supervisor's text.
    m.write_file("tqhelp.txt", "~stmnmen.hlp\nStudent menu.\n~sumnmenh.hlp\nSupervisor.\n");
    answer_picker(m.screen, "RET", 2);
    m.screen.reply("HLP");
    answer_picker(m.screen, "ESC");
    m.screen.replies({"XYZ", "UEX"});
    run_main_menu();
    // Three waits at the end of the menu, for HLP, XYZ and UEX. The unknown XYZ leads to another
    // wait with nothing drawn in between, and UEX closes the screen.
    const std::vector<std::string> expected =
        seq({"MERGE,BLANK.IMG,3,42"}) + login_screen +
        seq({"pick", "CLOSE", "OPTION,EFFECT,INVISIBLE",
                                 "OPEN,MAINSCR.AID,1,1", "MERGE,USERMENU.AID,3,42",
                                 "DISPLAY,USER=brown, ann",
                                 "OPTION,EFFECT,VISIBLE", "SCREEN,INPUT",
                                 "OPEN,WAITMESS.IMG,9,9", "CLOSE", "OPTION,EFFECT,INVISIBLE",
                                 "OPEN,HELP_SCR.AID,4,8", "MERGE,HELP_SCR.IMG,4,8",
                                 "OPTION,EFFECT,VISIBLE", "pick", "CLOSE", "SCREEN,FIRST",
                                 "SCREEN,INPUT", "SCREEN,INPUT", "CLOSE"});
    EXPECT_EQ(outline(m.screen.commands()), expected);
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=Student menu."));
}

TEST_F(main_menu, the_supervisor_gets_the_manager_menu_and_runs_tqman) {
    m.write_file("tqhelp.txt", "~stmnmen.hlp\nStudent menu.\n~sumnmenh.hlp\nSupervisor.\n");
    set_password("pw");
    // The program's own arguments, which must reach the manager unchanged each time it is run.
    run().arguments = {"6", "extra"};
    m.processes.result = -1; // tqman cannot run: the menu goes on
    answer_supervisor("pw");
    // UTL comes twice to show that the menu still works after the first failed run. It goes back
    // to waiting without a message or a redraw.
    m.screen.replies({"UTL", "UTL", "HLP"});
    answer_picker(m.screen, "ESC");
    // EXT leaves the menu as UEX does.
    m.screen.reply("EXT");
    run_main_menu();
    EXPECT_EQ(m.processes.runs,
              (std::vector<std::vector<std::string>>{{"6", "extra"}, {"6", "extra"}}));
    const std::vector<std::string> expected{
        "SCREEN,INPUT", "SCREEN,INPUT", "SCREEN,INPUT", "OPEN,WAITMESS.IMG,9,9", "CLOSE",
        "OPTION,EFFECT,INVISIBLE", "OPEN,HELP_SCR.AID,4,8", "MERGE,HELP_SCR.IMG,4,8",
        "OPTION,EFFECT,VISIBLE", "pick", "CLOSE", "SCREEN,FIRST", "SCREEN,INPUT", "CLOSE"};
    EXPECT_EQ(outline(after_menu_opened()), expected);
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=Supervisor."));
    const auto& c = m.screen.commands();
    const auto menu = std::find(c.begin(), c.end(), "MERGE,MANMENU.AID,3,42");
    // The lines below look at the commands next to this one, so the test has to stop here if it
    // was not found.
    ASSERT_NE(menu, c.end());
    EXPECT_EQ(*(menu + 1), "MERGE,BUTT2.IMG,16,50");
    EXPECT_EQ(*(menu + 2), "OPTION,EFFECT,VISIBLE");
}

TEST_F(main_menu, the_supervisor_menu_on_cga_has_the_logo_and_no_picture) {
    set_password("pw");
    run().cga_display = true;
    answer_supervisor("pw");
    m.screen.reply("UEX");
    run_main_menu();
    const auto& c = m.screen.commands();
    const auto menu = std::find(c.begin(), c.end(), "MERGE,MANMENU.AID,3,42");
    ASSERT_NE(menu, c.end());
    // On CGA the logo comes just before the menu, and the next command already makes the screen
    // visible, where EGA would first add BUTT2.IMG.
    EXPECT_EQ(*(menu - 1), "MERGE,LOGO.IMG,3,1");
    EXPECT_EQ(*(menu + 1), "OPTION,EFFECT,VISIBLE");
    EXPECT_FALSE(contains(c, "MERGE,BUTT2.IMG,16,50"));
}

// "SCR" shows the score viewer only when the player file holds a line after its header.
struct no_scores_case {
    const char* name;
    const char* player_file; // nullptr: no file
    bool message;
};

class scores_decision : public main_menu,
                        public ::testing::WithParamInterface<no_scores_case> {};

TEST_P(scores_decision, says_no_scores_or_opens_the_viewer) {
    // Replaces the fixture's roster, so entry 2 is now Cy Young with player number 5, and his file
    // is PLR.5.
    m.write_file("plridx.dat", "5,Cy Young\n");
    if (GetParam().player_file) m.write_file("PLR.5", GetParam().player_file);
    answer_picker(m.screen, "RET", 2);
    m.screen.reply("SCR");
    // Closes the message box, so it is queued just when one is expected. Otherwise the replies end
    // with SCR and the viewer meets the end of input, which run_menu catches.
    if (GetParam().message) m.screen.reply("AOK");
    run_menu();
    const std::vector<std::string> message =
        message_box_commands("NO SCORES", {"No scores were found for Young, Cy."});
    const std::vector<std::string> after = after_menu_opened();
    // Looks for the commands of the box as one unbroken run, so a different box or a part of this
    // one doesn't count.
    const bool shown = std::search(after.begin(), after.end(), message.begin(),
                                   message.end()) != after.end();
    EXPECT_EQ(shown, GetParam().message);
    if (GetParam().message) {
        // After the box the menu waits once more and the input ends there, which is why no CLOSE
        // follows. For the viewer just the absence of the box is checked.
        EXPECT_EQ(after, seq({"SCREEN,INPUT"}) + message +
                             seq({"SCREEN,INPUT"}));
    }
}

// A file with nothing but its header counts as no scores, the same as a missing file. One record
// after the header is enough for the viewer.
INSTANTIATE_TEST_SUITE_P(
    player_files, scores_decision,
    ::testing::Values(no_scores_case{"header_only", "Cy Young, ,5\n", true},
                      no_scores_case{"one_record", "Cy Young, ,5\nGEO,1,1/2/2026,70,1/2/2026,70,1,0\n",
                                     false},
                      no_scores_case{"no_file", nullptr, true}),
    [](const ::testing::TestParamInfo<no_scores_case>& c) { return std::string(c.param.name); });

TEST_F(main_menu, a_student_cannot_run_the_manager) {
    answer_picker(m.screen, "RET", 2);
    m.screen.replies({"UTL", "UEX"});
    run_main_menu();
    EXPECT_TRUE(m.processes.runs.empty());
    // UTL from a student is treated like an unknown key: the menu waits again, without a message,
    // and UEX then leaves.
    EXPECT_EQ(after_menu_opened(), seq({"SCREEN,INPUT", "SCREEN,INPUT", "CLOSE"}));
}

TEST_F(main_menu, use_runs_the_lesson_menu_and_the_menu_goes_on) {
    answer_picker(m.screen, "RET", 2);
    m.screen.replies({"USE", "AOK", "EXT"}); // no subject list: its message, then back
    run_main_menu();
    // The lesson menu opens its own screen, reports the missing subject list and closes. The main
    // menu then waits again without being rebuilt, and EXT ends it.
    const std::vector<std::string> expected =
        seq({"SCREEN,INPUT", "OPTION,EFFECT,INVISIBLE",
                                 "OPEN,MAINSCR.AID,1,1", "OPTION,EFFECT,VISIBLE"}) +
        message_box_commands("FILE NOT FOUND", {"Unable to open tqseries.dat."}) +
        seq({"CLOSE", "SCREEN,INPUT", "CLOSE"});
    EXPECT_EQ(after_menu_opened(), expected);
}

} // namespace
} // namespace tq::testing
