// The picture panel of the study guide editor: the file list, the preview, ADD and REM, the
// replies that go back to the text or leave, and the panel taken back into the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/run_state.h"
#include "learn/tests/screen_script.h"
#include "manager/picture_panel.h"
#include "manager/study_guide_editor.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using testing::contains;
using testing::test_machine;

// Replies to the panel's "SCREEN,RECOVER,PIX,n" for places holding these names, the rest
// empty; `stop_at_empty` answers only up to the first empty place (the search for a free one).
void answer_places(testing::fake_screen& screen, const std::vector<std::string>& names,
                   bool stop_at_empty) {
    for (int place = 1; place <= picture_panel_places; ++place) {
        // Places count from 1 and names from 0. Places beyond the end of `names` answer empty.
        const std::string name = place <= static_cast<int>(names.size()) ? names[std::size_t(place) - 1] : "";
        screen.reply(name);
        // The empty reply is queued before returning, because the search has to read the free
        // place to know it is free: {"SEA"} queues "SEA" and "". With every place filled the loop
        // runs to its end and no empty reply is queued.
        if (stop_at_empty && name.empty()) return;
    }
}

// One picker run over the file list ended by `reply` on `row`.
void pick(testing::fake_screen& screen, std::string_view reply, int row = 1) {
    // The 6 is the number of rows in the file list, as in the test of 250 names, where the last
    // page ends at row 6.
    testing::answer_picker(screen, reply, row, 6);
}

struct panel_test : ::testing::Test {
    test_machine m;
    panel_test() {
        // All four files hold the same text, so the extension alone decides what is listed: GLOBE
        // and OCEAN for the .pic files whatever their case, OCEAN alone for .cic, and notes.txt in
        // neither list.
        for (const char* name : {"globe.pic", "OCEAN.PIC", "ocean.cic", "notes.txt"})
            m.write_file(name, "picture 1 1\nlegend A=30\nchars\nX\ncolors\nA\n");
    }
    // The writes to the panel's places, in order. An ADD shows up as a name and a REM as an empty
    // value.
    std::vector<std::string> pix_displays() const {
        std::vector<std::string> out;
        for (const std::string& c : m.screen.commands())
            if (c.starts_with("DISPLAY,PIX,")) out.push_back(c);
        return out;
    }
};

TEST_F(panel_test, add_puts_the_previewed_picture_in_the_next_free_place) {
    picture_panel panel;
    // The search for the free place comes once, before the list opens. It reads SEA and then an
    // empty place 2, so the ADD below writes to place 2.
    answer_places(m.screen, {"SEA"}, true);
    pick(m.screen, "RET", 2);
    pick(m.screen, "ADD", 1); // the cursor moved, the previewed picture is added
    pick(m.screen, "TAB");
    // The fake screen answers from its queue and does not remember what was displayed, so the test
    // itself has to put OCEAN among the places read back. `panel` is filled from these replies.
    answer_places(m.screen, {"SEA", "OCEAN"}, false);
    EXPECT_EQ(edit_picture_panel(panel), 1);
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=GLOBE"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,2=OCEAN"));
    // An empty third row shows that neither ocean.cic nor notes.txt was listed.
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,3="));
    EXPECT_TRUE(contains(m.screen.commands(), "MERGE,OCEAN.PIC,18,2"));
    EXPECT_EQ(pix_displays(), (std::vector<std::string>{"DISPLAY,PIX,2=OCEAN"}));
    EXPECT_EQ(panel.count, 2);
    EXPECT_EQ(panel.names[1], "OCEAN");
    EXPECT_EQ(m.screen.unread(), 0u);
}

TEST_F(panel_test, add_adds_nothing_before_a_preview_or_when_all_places_are_full) {
    picture_panel panel;
    answer_places(m.screen, {}, true);
    // No RET has come before this ADD, so there is no previewed picture to add.
    pick(m.screen, "ADD");
    pick(m.screen, "ESC");
    answer_places(m.screen, {}, false);
    EXPECT_EQ(edit_picture_panel(panel), 1);
    EXPECT_TRUE(pix_displays().empty());
    EXPECT_EQ(panel.count, 0);

    test_machine full;
    full.write_file("globe.pic", "");
    const std::vector<std::string> ten{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // All ten places answer with a name, so the search ends without a free one, and the ADD after
    // a valid preview still writes nothing.
    answer_places(full.screen, ten, true);
    pick(full.screen, "RET");
    pick(full.screen, "ADD");
    pick(full.screen, "WIN");
    answer_places(full.screen, ten, false);
    EXPECT_EQ(edit_picture_panel(panel), 1);
    for (const std::string& c : full.screen.commands()) EXPECT_FALSE(c.starts_with("DISPLAY,PIX,"));
    EXPECT_EQ(panel.count, 10);
}

TEST_F(panel_test, rem_empties_the_place_before_the_first_free_one) {
    picture_panel panel;
    panel.names = {"A", "B"};
    panel.count = 2;
    // Two names and an empty reply make place 3 the first free one. The panel steps back from
    // there without searching again: the first REM empties place 2, the second place 1.
    answer_places(m.screen, {"A", "B"}, true);
    for (int i = 0; i < 3; ++i) pick(m.screen, "REM"); // the third finds nothing to remove
    pick(m.screen, "EDI");
    answer_places(m.screen, {}, false);
    EXPECT_EQ(edit_picture_panel(panel), 1);
    EXPECT_EQ(pix_displays(), (std::vector<std::string>{"DISPLAY,PIX,2=", "DISPLAY,PIX,1="}));
    EXPECT_EQ(panel.count, 0);
}

// QUT alone gives 0, which makes the editor leave. The other endings give 1 and go back to the
// text.
TEST_F(panel_test, replies_that_go_back_to_the_text_or_leave) {
    struct row {
        const char* reply;
        int result;
    };
    const row rows[] = {{"TAB", 1}, {"BAT", 1}, {"ESC", 1}, {"EDI", 1}, {"WIN", 1}, {"QUT", 0}};
    for (const row& r : rows) {
        test_machine local;
        picture_panel panel;
        answer_places(local.screen, {}, true);
        pick(local.screen, "FK0"); // no action: the list again
        pick(local.screen, r.reply);
        // The places are read back after QUT as well, so this script is needed for every row.
        answer_places(local.screen, {"X"}, false);
        EXPECT_EQ(edit_picture_panel(panel), r.result) << r.reply;
        EXPECT_EQ(panel.count, 1) << r.reply; // taken back whichever way it ends
        EXPECT_EQ(local.screen.unread(), 0u) << r.reply;
    }
}

TEST_F(panel_test, the_cga_display_lists_and_previews_cic_files) {
    run().cga_display = true;
    picture_panel panel;
    answer_places(m.screen, {}, true);
    pick(m.screen, "RET");
    pick(m.screen, "TAB");
    answer_places(m.screen, {}, false);
    edit_picture_panel(panel);
    // GLOBE has no .cic file, so OCEAN moves up to the first row and the second stays empty.
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,1=OCEAN"));
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,vision,2="));
    EXPECT_TRUE(contains(m.screen.commands(), "MERGE,OCEAN.CIC,18,2"));
}

TEST_F(panel_test, the_file_list_holds_at_most_250_names) {
    test_machine many;
    for (int i = 1; i <= 251; ++i) {
        char name[16];
        // Padding to three digits makes the order of the names that of the numbers, so P251 is the
        // one that falls outside the limit.
        std::snprintf(name, sizeof name, "P%03d.PIC", i);
        many.write_file(name, "");
    }
    picture_panel panel;
    answer_places(many.screen, {}, true);
    testing::answer_display_only(many.screen, 6); // the three sizes
    // `pick` ends a list run with a single reply, so this run is scripted by hand: END moves to
    // the last page, then TAB leaves with the cursor on row 6.
    many.screen.replies({"END", "TAB", "6"});     // END shows the last page
    answer_places(many.screen, {}, false);
    edit_picture_panel(panel);
    EXPECT_TRUE(contains(many.screen.commands(), "DISPLAY,vision,6=P250"));
    for (const std::string& c : many.screen.commands()) EXPECT_EQ(c.find("P251"), std::string::npos);
}

TEST_F(panel_test, help_in_the_panel) {
    m.write_file("tqhelp.txt", "~studedit.hlp\nHELP\n");
    picture_panel panel;
    answer_places(m.screen, {}, true);
    pick(m.screen, "HLP");
    // The help window runs a picker of its own between two runs of the file list, so its replies
    // have to be queued between theirs.
    testing::answer_picker(m.screen, "ESC"); // the help window
    pick(m.screen, "TAB");
    answer_places(m.screen, {}, false);
    EXPECT_EQ(edit_picture_panel(panel), 1);
    EXPECT_TRUE(contains(m.screen.commands(), "OPEN,HELP_SCR.AID,4,8"));
    EXPECT_EQ(m.screen.unread(), 0u);
}

// Through the editor: the panel reached with Tab, and the picture list written back.
TEST_F(panel_test, the_saved_picture_list_holds_the_places_taken_back) {
    struct row {
        const char* what;
        std::vector<std::string> places; // as the panel is taken back
        std::string file;
    };
    const row rows[] = {
        {"ten places", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
         "A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH\r\nI\r\nJ\r\n"},
        {"an emptied place keeps the places after it", {"A", "", "C"}, "A\r\n\r\nC\r\n"},
        {"none", {}, ""},
    };
    for (const row& r : rows) {
        test_machine local;
        local.write_file("GEOpic.1", "OLD\r\n");
        // Tab takes the editor from the text to the panel. The TAB reply below brings it back, and
        // the Escape key then leads to the question whether to save.
        local.screen.keys("\t");
        answer_places(local.screen, {"OLD"}, true);
        pick(local.screen, "TAB");
        answer_places(local.screen, r.places, false);
        local.screen.keys("\x1b").reply("YES");
        edit_study_guide("GEOtxt.1", "GEOpic.1", 3, 4, 76, 12);
        // The file is written from the places taken back, one line each up to the last filled one:
        // {"A", "", "C"} gives three lines with a blank second, so C stays in place 3. OLD is gone
        // in every row.
        EXPECT_EQ(local.read_file("GEOpic.1"), r.file) << r.what;
        EXPECT_EQ(local.screen.unread(), 0u) << r.what;
    }
}

TEST_F(panel_test, qut_in_the_panel_leaves_the_editor) {
    // Tab is the one key queued. After the panel's QUT the editor has to reach the save question
    // without reading another.
    m.screen.keys("\t");
    answer_places(m.screen, {}, true);
    pick(m.screen, "QUT");
    answer_places(m.screen, {}, false);
    m.screen.reply("NO8"); // no further key: the editor asks at once
    EXPECT_EQ(edit_study_guide("GEOtxt.1", "GEOpic.1", 3, 4, 76, 12), 1);
    EXPECT_TRUE(contains(m.screen.commands(), "DISPLAY,TITLE=SAVE CHANGES"));
    EXPECT_EQ(m.screen.unread(), 0u);
}

} // namespace
} // namespace tq
