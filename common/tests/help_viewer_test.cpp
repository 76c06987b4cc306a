// The help viewer against the fake screen manager over a temporary "tqhelp.txt".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/help_viewer.h"
#include "common/list_picker.h"
#include "common/run_state.h"
#include "platform/machine.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using commands = std::vector<std::string>;

// Runs show_help with scripted replies and reads the window's content back from the recorded
// commands. The replies must be queued in the order the viewer asks for them.
class help_viewer : public ::testing::Test {
protected:
    // Shows the topic in a help window of `rows` rows without markers or track; the keys
    // given (with the rows they read) come first, then ESC.
    commands show(std::string_view topic, int rows, std::vector<std::string_view> keys = {}) {
        // These answer the three XVAR questions in their order: top, ASC and vision, the last
        // being the number of rows.
        machine.screen.replies({"0", "0", std::to_string(rows)});
        for (auto k : keys) machine.screen.reply(k);
        // After Escape the viewer still recovers the field "vision" before it closes, and "1"
        // answers that.
        machine.screen.replies({"ESC", "1"});
        EXPECT_EQ(show_help(topic), 1);
        // Nothing may be left over: an unread reply would mean that the viewer asked fewer
        // questions than expected.
        EXPECT_EQ(machine.screen.unread(), 0u);
        return machine.screen.commands();
    }

    // The rows the window shows last.
    static std::vector<std::string> last_rows(const commands& sent, int rows) {
        // Rows count from 1, so one extra element lets the row number serve as the index; the
        // unused first one is dropped on return.
        std::vector<std::string> shown(rows + 1);
        for (const auto& c : sent) {
            const std::string prefix = "DISPLAY,vision,";
            if (!c.starts_with(prefix)) continue;
            const auto equal = c.find('=');
            // A later command for the same row overwrites the earlier text, so after scrolling
            // only the final content remains. The first equals sign ends the row number, so the
            // text may hold others.
            shown[std::stoi(c.substr(prefix.size(), equal - prefix.size()))] = c.substr(equal + 1);
        }
        return {shown.begin() + 1, shown.end()};
    }

    testing::test_machine machine;
};

TEST_F(help_viewer, finds_an_upper_case_header_and_keeps_empty_lines) {
    for (bool cga : {false, true}) {
        SCOPED_TRACE(cga ? "CGA" : "EGA");
        machine.screen.clear_record();
        run().cga_display = cga;
        machine.write_file("tqhelp.txt", "~OTHER.HLP\r\nNot this.\r\n~LOGONH.HLP\r\n"
                                         "Pick your name.\r\n\r\nThen press Enter.\r\n"
                                         "~NEXT.HLP\r\nNor this.\r\n");
        commands expected = {"OPEN,WAITMESS.IMG,9,9", "CLOSE", "OPTION,EFFECT,INVISIBLE",
                             "OPEN,HELP_SCR.AID,4,8"};
        if (!cga) expected.push_back("MERGE,HELP_SCR.IMG,4,8");
        // An empty line of the section is sent as the character \xFF, while a row past its end is
        // sent empty, as row 4 is here. The next line that begins with "~" ends the section.
        const commands window = {
            "OPTION,EFFECT,VISIBLE", "SCREEN,XVAR,top", "SCREEN,XVAR,ASC", "SCREEN,XVAR,vision",
            "DISPLAY,vision,1=Pick your name.", "DISPLAY,vision,2=\xFF",
            "DISPLAY,vision,3=Then press Enter.", "DISPLAY,vision,4=",
            "EXIT,ESC=A,FK0=V,RET=V,PGU=A,PGD=A,HOM=A,END=A,UPA=A,DNA=A" + std::string(list_keys),
            "SCREEN,FIRST,vision", "SCREEN,INPUT/RC", "SCREEN,RECOVER,vision", "CLOSE",
            "SCREEN,FIRST"};
        expected.insert(expected.end(), window.begin(), window.end());
        EXPECT_EQ(show("logonh.hlp", 4), expected);
    }
}

TEST_F(help_viewer, takes_the_first_header_that_begins_with_the_topic) {
    // The first header is longer than the topic but begins with it, and so wins over the exact
    // match that follows.
    machine.write_file("tqhelp.txt", "~selsubj.hlp.old\nFirst.\n~SELSUBJ.HLP\nSecond.\n");
    EXPECT_EQ(last_rows(show("selsubj.hlp", 2), 2), (std::vector<std::string>{"First.", ""}));
}

TEST_F(help_viewer, shows_at_most_99_lines_of_a_section) {
    std::string text = "~LONG\n";
    for (int i = 1; i <= 120; ++i) text += "line " + std::to_string(i) + "\n";
    machine.write_file("tqhelp.txt", text);
    const auto sent = show("long", 10, {"END"});
    const auto rows = last_rows(sent, 10);
    // With 99 lines kept and 10 rows, the last screenful starts at 99 - 10 + 1 = 90.
    EXPECT_EQ(rows.front(), "line 90");
    EXPECT_EQ(rows.back(), "line 99");
    for (const auto& c : sent) EXPECT_EQ(c.find("line 100"), std::string::npos) << c;
}

TEST_F(help_viewer, shows_a_long_line_as_80_characters_and_the_rest) {
    machine.write_file("tqhelp.txt",
                       "~WIDE\n" + std::string(80, 'a') + std::string(20, 'b') + "\nend\n~X\n");
    EXPECT_EQ(last_rows(show("wide", 4), 4),
              (std::vector<std::string>{std::string(80, 'a'), std::string(20, 'b'), "end", ""}));
}

TEST_F(help_viewer, topic_without_a_section_opens_an_empty_window) {
    machine.write_file("tqhelp.txt", "~ONE\nOne.\n");
    // The helper also expects a result of 1, so a missing topic still counts as shown, unlike a
    // missing file.
    EXPECT_EQ(last_rows(show("two", 2), 2), (std::vector<std::string>{"", ""}));
}

TEST_F(help_viewer, without_a_help_file_only_the_wait_notice_comes_and_goes) {
    // The helper is not used here because no window opens, so its queued replies would stay unread
    // and its expected result of 1 would fail.
    EXPECT_EQ(show_help("logonh.hlp"), 0);
    EXPECT_EQ(machine.screen.commands(), (commands{"OPEN,WAITMESS.IMG,9,9", "CLOSE"}));
}

TEST_F(help_viewer, a_course_folder_without_help_uses_the_shipped_help_text) {
    const auto shipped = machine.folder() / "shipped";
    std::filesystem::create_directory(shipped);
    // The shared files get their own folder, apart from the course folder, so each pass can have
    // either help file without the other.
    services().shared_service = make_disk_files(shipped);
    const struct {
        bool course_help, shipped_help;
        std::string shown;
    } cases[] = {
        {true, true, "Course."},
        {true, false, "Course."},
        {false, true, "Shipped."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown + (c.shipped_help ? " shipped" : ""));
        machine.screen.clear_record();
        // Both files are removed first, so that a pass finds only the files its own case asks for.
        std::filesystem::remove(machine.folder() / "tqhelp.txt");
        std::filesystem::remove(shipped / "tqhelp.txt");
        if (c.course_help) machine.write_file("tqhelp.txt", "~LOGONH.HLP\nCourse.\n");
        if (c.shipped_help) machine.write_file("shipped/tqhelp.txt", "~LOGONH.HLP\nShipped.\n");
        EXPECT_EQ(last_rows(show("logonh.hlp", 1), 1), std::vector<std::string>{c.shown});
    }
    // The last case left only the shipped file; without it neither folder has help and the viewer
    // must answer 0.
    std::filesystem::remove(shipped / "tqhelp.txt");
    machine.screen.clear_record();
    EXPECT_EQ(show_help("logonh.hlp"), 0);
}

} // namespace
} // namespace tq
