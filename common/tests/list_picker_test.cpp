// The list picker against the fake screen manager: page display, markers, the thumb on the
// track, each movement step, clicks on the track, short and empty lists, display only, the
// picture marks of pick_with_pictures and the list screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/list_picker.h"
#include "common/run_state.h"
#include "common/type_ahead.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using commands = std::vector<std::string>;

// Entry 0 is an empty filler because the lists count from 1: numbered(3) holds "", "item 1", "item
// 2" and "item 3", so the index of an entry is the number the picker returns for it. numbered(0)
// still has the filler.
item_list numbered(int count) {
    item_list items(1);
    for (int i = 1; i <= count; ++i) items.push_back("item " + std::to_string(i));
    return items;
}

// The rows a page shows: items first.. of the list, empty past count.
commands page(int first, int count, int rows) {
    commands sent;
    for (int r = 1; r <= rows; ++r) {
        // Row r shows item T + r - 1, where T is the first shown item. page(20, 20, 10) therefore
        // gives "item 20" on row 1 and nine commands that end at the equals sign, which blank the
        // rows below the list.
        int j = first + r - 1;
        sent.push_back("DISPLAY,vision," + std::to_string(r) + "=" +
                       (j <= count ? "item " + std::to_string(j) : ""));
    }
    return sent;
}

// Keeps the order of its parts, since the tests compare whole records and a command sent too early
// or too late has to fail.
commands joined(std::initializer_list<commands> parts) {
    commands all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// What the form answers to "SCREEN,XVAR,top", "...,ASC" and "...,vision".
void queue_form(testing::fake_screen& screen, bool markers, int cells, int rows) {
    // Replies are used up in the order they are queued, so this goes before the reply to the first
    // input. With markers on, a picker that takes input also recovers the top and bottom texts
    // first, and a test must queue those two directly after these three.
    screen.replies({markers ? "1" : "0", std::to_string(cells), std::to_string(rows)});
}

// The commands sent after the n-th input (1-based) up to the input after it.
commands turn(const commands& sent, int n) {
    // With n = 0 the loop does not run and the result is what was sent before the first input.
    // Fewer than n inputs in the record give an empty list, which fails against an expected turn
    // that has commands.
    auto it = sent.begin();
    for (int k = 0; k < n; ++k) {
        it = std::find(it, sent.end(), "SCREEN,INPUT/RC");
        if (it == sent.end()) return {};
        // Steps past the input just found; otherwise the next search would stop on the same one
        // again.
        ++it;
    }
    // The picker sends "SCREEN,FIRST,vision" directly before each input, so that command marks the
    // end of a turn and is left out of it. After the last input there is none, and the turn runs
    // to the end of the record.
    auto next = std::find(it, sent.end(), "SCREEN,FIRST,vision");
    return commands(it, next);
}

// The key actions are sent as one command after the first page is drawn. The caller's own actions
// are appended to the end of it, as ",UPA=P" is in the next test.
const std::string picker_exit = "EXIT,ESC=A,FK0=V,RET=V,PGU=A,PGD=A,HOM=A,END=A,UPA=A,DNA=A";

TEST(list_picker, runs_markers_thumb_and_scrolling_in_order) {
    testing::test_machine machine;
    // Five items in three rows let T run from 1 to 3. At T = 1 there is more below, so only the
    // bottom marker is lit; at T = 2 there is more on both sides, so the top one is lit too and
    // the bottom one is not sent again.
    const item_list items = numbered(5);
    queue_form(machine.screen, true, 4, 3);
    machine.screen.replies({"--", "=="});  // top and bottom texts
    machine.screen.replies({"DNA", "3"});  // arrow down on the last row scrolls
    machine.screen.replies({"RET", "3"});
    std::string reply;
    // The arrow on row 3 scrolls to T = 2 and the cursor stays on row 3, so Enter picks 2 + 3 - 1
    // = 4.
    EXPECT_EQ(pick_from_list(5, 1, ",UPA=P", items, reply), 4);
    EXPECT_EQ(reply, "RET");
    const commands expected = joined({
        {"SCREEN,XVAR,top", "SCREEN,XVAR,ASC", "SCREEN,XVAR,vision"},
        page(1, 5, 3),
        {picker_exit + ",UPA=P", "SCREEN,RECOVER,top", "SCREEN,RECOVER,bottom",
         "DISPLAY,bottom=\xFA\xFA\xFA", "DISPLAY,ASC, 2=\xB0", "DISPLAY,ASC, 1=\x12",
         "DISPLAY,ASC= 1", "SCREEN,FIRST,vision", "SCREEN,INPUT/RC", "SCREEN,RECOVER,vision",
         "SCROLL,UP,vision,1", "DISPLAY,vision,3=item 4", "DISPLAY,top=\xFA\xFA\xFA",
         "DISPLAY,ASC, 1=\xB0", "DISPLAY,ASC, 2=\x12", "DISPLAY,ASC= 2", "SCREEN,FIRST,vision",
         "SCREEN,INPUT/RC", "SCREEN,RECOVER,vision"},
    });
    EXPECT_EQ(machine.screen.commands(), expected);
}

TEST(list_picker, markers_go_back_to_their_texts_at_the_ends) {
    testing::test_machine machine;
    const item_list items = numbered(5);
    queue_form(machine.screen, true, 0, 3);
    // The marker that replaces a text is one character longer than it: these three-character texts
    // give four marks, the two-character ones of the test above give three.
    machine.screen.replies({"---", "==="});
    // END and HOM are followed by no row, because the picker does not recover the cursor row for
    // them. A number queued after either would be taken as the next key.
    machine.screen.replies({"END", "HOM", "ESC", "1"});
    std::string reply;
    pick_from_list(5, 1, "", items, reply);
    const commands& sent = machine.screen.commands();
    // The last page of five items in three rows starts at 5 - 3 + 1 = 3. "DISPLAY,bottom====" is
    // the equals sign of the command followed by the saved text "===".
    EXPECT_EQ(turn(sent, 1), joined({page(3, 5, 3),
                                     {"DISPLAY,vision=3", "DISPLAY,top=\xFA\xFA\xFA\xFA",
                                      "DISPLAY,bottom===="}}));
    EXPECT_EQ(turn(sent, 2), joined({page(1, 5, 3),
                                     {"DISPLAY,vision=1", "DISPLAY,top=---",
                                      "DISPLAY,bottom=\xFA\xFA\xFA\xFA"}}));
}

struct thumb_case {
    int count, rows, cells, first, cell; // cell 2 is where the thumb starts: nothing is sent
};

TEST(list_picker, thumb_stands_for_the_first_shown_item) {
    // For 20 items in 10 rows the expected cells agree with 1 + (T - 1) * 7 / 10, rounded: T = 3
    // gives 2.4 and cell 2, T = 5 gives 3.8 and cell 4, the tie 4.5 at T = 6 goes down to 4, and T
    // = 12, past the last full page, is held at 8. A list that fits the page has no range to
    // divide by: the thumb stays on cell 1, or goes to the last cell when the last item is on top.
    const std::vector<thumb_case> cases = {
        {20, 10, 8, 1, 1},  {20, 10, 8, 3, 2},  {20, 10, 8, 5, 4},  {20, 10, 8, 6, 4},
        {20, 10, 8, 11, 8}, {20, 10, 8, 12, 8}, {21, 10, 8, 7, 5},  {10, 10, 8, 1, 1},
        {10, 10, 8, 5, 1},  {10, 10, 8, 10, 8}, {5, 10, 8, 3, 1},   {0, 10, 8, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", T " + std::to_string(c.first));
        testing::test_machine machine;
        const item_list items = numbered(c.count);
        queue_form(machine.screen, false, c.cells, c.rows);
        machine.screen.replies({"ESC", "1"});
        std::string reply;
        pick_from_list(c.count, c.first, "", items, reply);
        // Only the track commands are compared, so the page and the key actions can change without
        // touching these cases.
        commands thumb;
        for (const auto& s : machine.screen.commands())
            if (s.starts_with("DISPLAY,ASC")) thumb.push_back(s);
        const std::string cell = (c.cell < 10 ? " " : "") + std::to_string(c.cell);
        // A move of the thumb takes three commands in this order: the track character back on the
        // old cell, the thumb on the new one, then the field set to that cell. The cell number is
        // padded to two characters.
        const commands expected =
            c.cell == 2 ? commands{}
                        : commands{"DISPLAY,ASC, 2=\xB0", "DISPLAY,ASC," + cell + "=\x12",
                                   "DISPLAY,ASC=" + cell};
        EXPECT_EQ(thumb, expected);
    }
}

// One key press and its effect. The picked item ties the last fields together: it is T + end_row -
// 1 after the move, held at count, so a wrong T shows up even where the commands of the turn look
// right.
struct move_case {
    const char* name;
    int count, first;
    std::vector<std::string_view> replies; // the reply and the rows it reads
    commands sent;                          // commands of that turn
    int end_row;                            // the row when the next reply ends the picker
    int picked;
};

TEST(list_picker, movement_steps) {
    // With 20 items in 10 rows the last full page starts at T = 11, where the arrows, the scroll
    // arrows and END stop. PGD on the last row goes further: from T = 15 it would reach 25 and is
    // held at 20, the last item alone on top. Enter on row 10 there gives 20 + 10 - 1 = 29, held
    // at 20.
    const int n = 20, r = 10;
    const std::vector<move_case> cases = {
        {"arrow down", n, 1, {"DNA", "3"}, {"SCREEN,RECOVER,vision", "DISPLAY,vision=4"}, 4, 4},
        {"arrow down on the last row scrolls", n, 1, {"DNA", "10"},
         {"SCREEN,RECOVER,vision", "SCROLL,UP,vision,1", "DISPLAY,vision,10=item 11"}, 10, 11},
        {"arrow down at the end beeps", n, 11, {"DNA", "10"},
         {"SCREEN,RECOVER,vision", "BEEP"}, 10, 20},
        {"arrow up from row 2 scrolls in the same turn", n, 5, {"UPA", "2"},
         {"SCREEN,RECOVER,vision", "DISPLAY,vision=1", "SCROLL,DOWN,vision,1",
          "DISPLAY,vision,1=item 4"}, 1, 4},
        {"arrow up to row 1 at the top beeps", n, 1, {"UPA", "2"},
         {"SCREEN,RECOVER,vision", "DISPLAY,vision=1", "BEEP"}, 1, 1},
        {"arrow up from row 5", n, 1, {"UPA", "5"},
         {"SCREEN,RECOVER,vision", "DISPLAY,vision=4"}, 4, 4},
        {"page up inside the page", n, 5, {"PGU", "4"},
         {"SCREEN,RECOVER,vision", "DISPLAY,vision=1"}, 1, 5},
        {"page up on row 1", n, 5, {"PGU", "1"},
         joined({{"SCREEN,RECOVER,vision"}, page(1, n, r)}), 1, 1},
        {"page up on row 1 at the top beeps", n, 1, {"PGU", "1"},
         {"SCREEN,RECOVER,vision", "BEEP"}, 1, 1},
        {"page down inside the page", n, 1, {"PGD", "3"},
         {"SCREEN,RECOVER,vision", "DISPLAY,vision=10"}, 10, 10},
        {"page down on the last row", n, 1, {"PGD", "10"},
         joined({{"SCREEN,RECOVER,vision"}, page(11, n, r)}), 10, 20},
        {"page down on the last row with T 15 shows item 20 alone", n, 15, {"PGD", "10"},
         joined({{"SCREEN,RECOVER,vision"}, page(20, n, r)}), 10, 20},
        {"page down with the last item on top beeps", n, 20, {"PGD", "10"},
         {"SCREEN,RECOVER,vision", "BEEP"}, 1, 20},
        {"scroll arrow down", n, 1, {"*D*"}, {"SCROLL,UP,vision,1", "DISPLAY,vision,10=item 11"},
         1, 2},
        {"scroll arrow down at the end beeps", n, 11, {"*D*"}, {"BEEP"}, 1, 11},
        {"scroll arrow up", n, 5, {"*U*"}, {"SCROLL,DOWN,vision,1", "DISPLAY,vision,1=item 4"},
         1, 4},
        {"scroll arrow up at the top beeps", n, 1, {"*U*"}, {"BEEP"}, 1, 1},
        {"end", n, 1, {"END"}, joined({page(11, n, r), {"DISPLAY,vision=10"}}), 10, 20},
        {"home", n, 11, {"HOM"}, joined({page(1, n, r), {"DISPLAY,vision=1"}}), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::test_machine machine;
        const item_list items = numbered(c.count);
        // No markers and no track cells, so a turn holds nothing but the commands of the movement
        // itself.
        queue_form(machine.screen, false, 0, r);
        for (auto s : c.replies) machine.screen.reply(s);
        // Enter ends the picker and the row after it is the cursor row it recovers. It has to
        // match where the move left the cursor, as the fake does not work that out.
        machine.screen.replies({"RET", std::to_string(c.end_row)});
        std::string reply;
        EXPECT_EQ(pick_from_list(c.count, c.first, "", items, reply), c.picked);
        EXPECT_EQ(turn(machine.screen.commands(), 1), c.sent);
        // Nothing left over proves that the step read as many rows as the case queues: one for the
        // arrow and page keys, none for the scroll arrows, HOM and END.
        EXPECT_EQ(machine.screen.unread(), 0u);
    }
}

TEST(list_picker, clicks_on_the_track_jump_to_that_share_of_the_list) {
    struct click_case {
        int cell;
        commands sent;
    };
    const std::vector<click_case> cases = {
        // cell 4 of 8 over 20 items in 10 rows: T = 10 * 3 / 7 + 1 = 5
        {4, joined({{"SCREEN,CURRENT"}, page(5, 20, 10),
                    {"DISPLAY,vision=1", "DISPLAY,ASC, 1=\xB0", "DISPLAY,ASC, 4=\x12",
                     "DISPLAY,ASC= 4"}})},
        // the last cell shows the last page with the cursor on the last row
        {8, joined({{"SCREEN,CURRENT"}, page(11, 20, 10),
                    {"DISPLAY,vision=10", "DISPLAY,ASC, 1=\xB0", "DISPLAY,ASC, 8=\x12",
                     "DISPLAY,ASC= 8"}})},
        // a cell past the track counts as the last one
        {12, joined({{"SCREEN,CURRENT"}, page(11, 20, 10),
                     {"DISPLAY,vision=10", "DISPLAY,ASC, 1=\xB0", "DISPLAY,ASC, 8=\x12",
                      "DISPLAY,ASC= 8"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell));
        testing::test_machine machine;
        const item_list items = numbered(20);
        queue_form(machine.screen, false, 8, 10);
        // The first "ASC" answers the input and says the track was clicked. The picker then asks
        // "SCREEN,CURRENT", which the second "ASC" and the cell number answer.
        machine.screen.replies({"ASC", "ASC", std::to_string(c.cell), "ESC", "1"});
        std::string reply;
        pick_from_list(20, 1, "", items, reply);
        // The thumb starts on cell 1 for T = 1, so each case first puts the track character back
        // there. The cursor goes to row 1, except after a click on the last cell, where it goes to
        // the last row.
        EXPECT_EQ(turn(machine.screen.commands(), 1), c.sent);
        EXPECT_EQ(reply, "ESC");
    }
}

TEST(list_picker, a_click_thumb_is_replaced_by_the_computed_one_after_the_next_key) {
    testing::test_machine machine;
    const item_list items = numbered(20);
    queue_form(machine.screen, false, 8, 10);
    // the click on cell 3 shows T = 10 * 2 / 7 + 1 = 3 with the thumb on cell 3; the scroll
    // arrow then shows T = 2, whose computed cell is 2
    machine.screen.replies({"ASC", "ASC", "3", "*U*", "ESC", "1"});
    std::string reply;
    pick_from_list(20, 1, "", items, reply);
    // A click rounds down to T and leaves the thumb where the user clicked, while a key computes
    // the cell from T. For T = 3 the two differ, cell 3 against cell 2. The scroll arrow leads to
    // T = 2, and the picker must clear cell 3, where the thumb really is.
    EXPECT_EQ(turn(machine.screen.commands(), 2),
              (commands{"SCROLL,DOWN,vision,1", "DISPLAY,vision,1=item 2", "DISPLAY,ASC, 3=\xB0",
                        "DISPLAY,ASC, 2=\x12", "DISPLAY,ASC= 2"}));
}

TEST(list_picker, empty_list_shows_empty_rows_and_still_takes_input) {
    testing::test_machine machine;
    const item_list items = numbered(0);
    queue_form(machine.screen, false, 0, 3);
    // Five inputs: PGD on row 3, the scroll arrow, END, DNA on row 3, and HLP, which is not a
    // movement and so ends the picker with its own name as the reply.
    machine.screen.replies({"PGD", "3", "*D*", "END", "DNA", "3", "HLP", "3"});
    std::string reply;
    // Row 3 with T = 1 would be item 3; held at the count it becomes 0, which callers can tell
    // from a real item because items start at 1.
    EXPECT_EQ(pick_from_list(0, 1, "", items, reply), 0);
    EXPECT_EQ(reply, "HLP");
    const commands& sent = machine.screen.commands();
    EXPECT_EQ(turn(sent, 1), (commands{"SCREEN,RECOVER,vision", "BEEP"}));
    EXPECT_EQ(turn(sent, 2), (commands{"BEEP"}));
    EXPECT_EQ(turn(sent, 3), joined({page(1, 0, 3), {"DISPLAY,vision=3"}}));
    EXPECT_EQ(turn(sent, 4), (commands{"SCREEN,RECOVER,vision", "BEEP"}));
}

TEST(list_picker, short_list_keeps_its_first_item_on_top) {
    testing::test_machine machine;
    const item_list items = numbered(3);
    queue_form(machine.screen, false, 0, 10);
    // The scroll arrow and END leave T at 1, as all three items are on the page already. PGD on
    // the last row still moves on: 1 + 10 is held at 3, so item 3 stands alone on top.
    machine.screen.replies({"*D*", "END", "PGD", "10", "RET", "10"});
    std::string reply;
    // the cursor ends on an empty row below the list: the last item is picked
    EXPECT_EQ(pick_from_list(3, 1, "", items, reply), 3);
    const commands& sent = machine.screen.commands();
    EXPECT_EQ(turn(sent, 1), (commands{"BEEP"}));
    EXPECT_EQ(turn(sent, 2), joined({page(1, 3, 10), {"DISPLAY,vision=10"}}));
    EXPECT_EQ(turn(sent, 3), joined({{"SCREEN,RECOVER,vision"}, page(3, 3, 10)}));
}

TEST(list_picker, first_row_outside_the_list_starts_at_the_top) {
    // The smallest and largest starts that are refused, and a negative one. T = 20 is a legal
    // start for 20 items, as the page down cases above use it, so 21 is the first one too far.
    for (int first : {0, -3, 21}) {
        testing::test_machine machine;
        const item_list items = numbered(20);
        machine.screen.replies({"0", "0", "2"});
        std::string reply = "DIS";
        pick_from_list(20, first, "", items, reply);
        // Turn 0 is the whole record here: display only sends no "SCREEN,FIRST,vision" that would
        // end it earlier.
        EXPECT_EQ(turn(machine.screen.commands(), 0), joined({{"SCREEN,XVAR,top",
                                                              "SCREEN,XVAR,ASC",
                                                              "SCREEN,XVAR,vision"},
                                                             page(1, 20, 2)}));
    }
}

TEST(list_picker, display_only_shows_the_page_without_input) {
    testing::test_machine machine;
    const item_list items = numbered(20);
    // The form offers markers and a track, and both answers are read, yet no marker or thumb
    // command and no key actions may follow. Nothing is queued for the marker texts, as they are
    // not recovered either.
    queue_form(machine.screen, true, 8, 3);
    std::string reply = "DIS";
    // "DIS" in the reply on entry asks for display only. The result is -1, which cannot be
    // mistaken for an item or for the 0 of an empty list, and the reply comes back unchanged.
    EXPECT_EQ(pick_from_list(20, 4, "", items, reply), -1);
    EXPECT_EQ(machine.screen.commands(),
              joined({{"SCREEN,XVAR,top", "SCREEN,XVAR,ASC", "SCREEN,XVAR,vision"},
                      page(4, 20, 3)}));
    EXPECT_EQ(reply, "DIS");
    EXPECT_EQ(machine.screen.unread(), 0u);
}

// --- pick_with_pictures ---

class picture_list : public ::testing::Test {
protected:
    // The number after an opening bracket selects a picture, and the last mark of a row counts. In
    // "see [12] and [3]" that is 3, so 12, which has no name, does no harm; "last [2" shows that
    // the closing bracket may be missing.
    const item_list items{"", "Intro [1]", "see [12] and [3]", "no mark", "last [2"};
    // Indexed by the number in the mark, with entry 0 as filler.
    const std::vector<std::string> names{"", "FIG1", "FIG2", "FIG3"};
    testing::test_machine machine;

    commands merges() const {
        commands found;
        for (const auto& s : machine.screen.commands())
            if (s.starts_with("MERGE")) found.push_back(s);
        return found;
    }
};

TEST_F(picture_list, merges_the_last_marked_picture_after_every_reply) {
    machine.write_file("FIG2.PIC", "");
    // Written in lower case to show that the file is found in spite of it; the MERGE command
    // carries the name in upper case.
    machine.write_file("fig3.pic", "");
    queue_form(machine.screen, false, 0, 4);
    machine.screen.replies({"DNA", "1", "HOM", "DNA", "2", "DNA", "3", "RET", "4"});
    std::string reply;
    int shown = 0;
    // The result is the first shown item, not the picked one: Enter falls on row 4, but the page
    // never moved from T = 1.
    EXPECT_EQ(pick_with_pictures(4, 1, "", items, reply, names, shown, false), 1);
    EXPECT_EQ(reply, "RET");
    EXPECT_EQ(shown, 2);
    // row 2 ("[12] and [3]") twice, row 3 nothing, row 4 ("[2") after its move and on RET
    EXPECT_EQ(merges(), (commands{"MERGE,FIG3.PIC,18,2", "MERGE,FIG3.PIC,18,2",
                                  "MERGE,FIG2.PIC,18,2", "MERGE,FIG2.PIC,18,2"}));
}

TEST_F(picture_list, takes_cga_pictures_and_skips_missing_files) {
    run().cga_display = true;
    machine.write_file("FIG3.CIC", "");
    machine.write_file("FIG2.PIC", "");
    queue_form(machine.screen, false, 0, 4);
    // row 2 shows "FIG3.CIC"; row 4 names "FIG2", which has no ".CIC" file
    machine.screen.replies({"DNA", "1", "DNA", "3", "ESC", "4"});
    std::string reply;
    int shown = 0;
    pick_with_pictures(4, 1, "", items, reply, names, shown, false);
    EXPECT_EQ(merges(), (commands{"MERGE,FIG3.CIC,18,2"}));
    // A picture whose file is missing leaves the number alone, so it still names the one merged
    // last.
    EXPECT_EQ(shown, 3);
}

TEST_F(picture_list, returns_the_first_shown_item_and_shows_only_when_asked) {
    queue_form(machine.screen, false, 0, 2);
    machine.screen.replies({"END", "ESC", "2"});
    std::string reply;
    int shown = 0;
    // END on four items in two rows goes to T = 3. ESC on row 2 stands on item 4, yet 3 comes
    // back.
    EXPECT_EQ(pick_with_pictures(4, 1, "", items, reply, names, shown, false), 3);
    EXPECT_EQ(reply, "ESC");

    // Drops the commands of the first picker, so that the comparison below covers the second one
    // alone.
    machine.screen.clear_record();
    queue_form(machine.screen, false, 0, 2);
    // The reply is empty here, so display only is asked for by the last argument and not by "DIS"
    // in the reply.
    reply.clear();
    EXPECT_EQ(pick_with_pictures(4, 2, "", items, reply, names, shown, true), -1);
    EXPECT_EQ(machine.screen.commands(),
              (commands{"SCREEN,XVAR,top", "SCREEN,XVAR,ASC", "SCREEN,XVAR,vision",
                        "DISPLAY,vision,1=see [12] and [3]", "DISPLAY,vision,2=no mark"}));
}

// --- list_screen ---

commands list_screen_opening(bool cga) {
    // The parts are merged between the INVISIBLE and VISIBLE options, so that the form appears
    // complete. The logo is merged on a CGA display only, and before the title. "SELLES.IMG" and
    // the 3 of "BUTT3.AID" follow from the arguments the tests pass to list_screen.
    commands sent = {"OPTION,EFFECT,INVISIBLE", "OPEN,MAINSCR.AID,1,1"};
    if (cga) sent.push_back("MERGE,LOGO.IMG,3,1");
    for (const char* c : {"MERGE,SCR_TIT.AID,3,42", "MERGE,SELLES.IMG,3,42",
                          "MERGE,BUTT3.AID,20,50", "OPTION,EFFECT,VISIBLE"})
        sent.push_back(c);
    return sent;
}

// One full run of the picker over two items in two rows, without markers or a track, ended by a
// key that recovers its row. It copies picker_exit while the constants are being built, so it has
// to stay below it.
const commands short_picker = {"SCREEN,XVAR,top",
                               "SCREEN,XVAR,ASC",
                               "SCREEN,XVAR,vision",
                               "DISPLAY,vision,1=item 1",
                               "DISPLAY,vision,2=item 2",
                               picker_exit + std::string(list_keys),
                               "SCREEN,FIRST,vision",
                               "SCREEN,INPUT/RC",
                               "SCREEN,RECOVER,vision"};

TEST(list_screen, picks_a_row_with_enter) {
    for (bool cga : {false, true}) {
        SCOPED_TRACE(cga ? "CGA" : "EGA");
        testing::test_machine machine;
        run().cga_display = cga;
        const item_list items = numbered(2);
        queue_form(machine.screen, false, 0, 2);
        machine.screen.replies({"RET", "2"});
        std::string result;
        EXPECT_EQ(list_screen(result, items, 2, "SELLES.IMG", 3, "selless.hlp"), 1);
        EXPECT_EQ(result, "item 2");
        EXPECT_EQ(last_picked_index(), 2);
        EXPECT_EQ(machine.screen.commands(),
                  joined({list_screen_opening(cga), short_picker, {"CLOSE"}}));
    }
}

TEST(list_screen, shows_help_runs_again_on_other_keys_and_leaves_on_back) {
    for (std::string_view leave : {"BAK", "ESC"}) {
        SCOPED_TRACE(leave);
        testing::test_machine machine;
        const item_list items = numbered(2);
        // Each return to the list runs the picker from the start, which asks the form its three
        // questions again. They are queued once for each of the three runs, although the screen
        // itself is opened once.
        queue_form(machine.screen, false, 0, 2);
        machine.screen.replies({"HLP", "1"});
        queue_form(machine.screen, false, 0, 2);
        machine.screen.replies({"TAB", "2"});
        queue_form(machine.screen, false, 0, 2);
        machine.screen.replies({leave, "1"});
        std::string result = "kept";
        EXPECT_EQ(list_screen(result, items, 2, "SELLES.IMG", 3, "selless.hlp"), 0);
        // Leaving with BAK or ESC returns 0 and does not touch the caller's text, but the row of
        // the last run is still recorded: 1, not the 2 on which TAB was pressed.
        EXPECT_EQ(result, "kept");
        EXPECT_EQ(last_picked_index(), 1);
        // no help file here: the help shows its wait notice and takes it away
        EXPECT_EQ(machine.screen.commands(),
                  joined({list_screen_opening(false), short_picker,
                          {"OPEN,WAITMESS.IMG,9,9", "CLOSE"}, short_picker, short_picker,
                          {"CLOSE"}}));
    }
}

TEST(list_screen, a_typing_list_has_back_without_a_letter_and_b_types) {
    testing::test_machine machine;
    const item_list names = {"", "Adams", "Baker"};
    queue_form(machine.screen, false, 0, 2);
    machine.screen.replies({"b", "1"}); // to Baker, the list goes on
    machine.screen.replies({"RET", "2"});
    std::string result;
    EXPECT_EQ(list_screen(result, names, 2, "SELSTUD.IMG", 1, "supscor.hlp", list_typing::jumps), 1);
    EXPECT_EQ(result, "Baker");
    const commands& sent = machine.screen.commands();
    const auto count = [&](const std::string& c) { return std::count(sent.begin(), sent.end(), c); };
    // The same button number 1 gives the "T" form of the buttons when typing is on, and the plain
    // form must not be merged as well.
    EXPECT_EQ(count("MERGE,BUTT1T.AID,20,50"), 1);
    EXPECT_EQ(count("MERGE,BUTT1.AID,20,50"), 0);
    // The typing keys come last in the single command, after those of the picker and the list
    // screen.
    EXPECT_EQ(count(picker_exit + std::string(list_keys) + std::string(type_ahead_key_actions())), 1);
}

// Type-ahead in the picker: the keys it adds, jumps on the page and past it, a beep when
// nothing matches, and the other keys starting the typing afresh.
const item_list five_names = {"", "Adams", "Baker", "Brown", "Clark", "Davis"};

TEST(list_picker_typing, adds_its_keys_only_when_asked) {
    for (list_typing typing : {list_typing::off, list_typing::jumps}) {
        testing::test_machine machine;
        queue_form(machine.screen, false, 0, 3);
        machine.screen.replies({"ESC", "1"});
        std::string reply;
        pick_from_list(5, 1, ",UPA=P", five_names, reply, typing);
        const std::string keys = picker_exit + ",UPA=P" +
                                 std::string(typing == list_typing::jumps ? type_ahead_key_actions() : "");
        // Three questions to the form and three rows come first, so the key actions are command 6
        // counted from 0. Markers, or another number of rows in queue_form, would shift that.
        EXPECT_EQ(machine.screen.commands()[6], keys);
    }
}

TEST(list_picker_typing, a_letter_moves_the_cursor_and_the_page_to_the_name) {
    testing::test_machine machine;
    queue_form(machine.screen, false, 0, 3);
    machine.screen.replies({"b", "1"}); // Baker, on the page
    // No name begins with "bc", so c has to count as the first letter of a new word. Clark is item
    // 4, past the rows 1 to 3 on show; the page stops at T = 5 - 3 + 1 = 3, which puts Clark on
    // row 2.
    machine.screen.replies({"c", "2"}); // Clark, past it: the last page
    machine.screen.replies({"z", "2"}); // nothing begins with z
    machine.screen.replies({"RET", "2"});
    std::string reply;
    // The failed z leaves the page and the cursor as they were, so Enter picks 3 + 2 - 1 = 4.
    EXPECT_EQ(pick_from_list(5, 1, "", five_names, reply, list_typing::jumps), 4);
    EXPECT_EQ(reply, "RET");
    const commands& sent = machine.screen.commands();
    EXPECT_EQ(turn(sent, 1), (commands{"SCREEN,RECOVER,vision", "DISPLAY,vision=2"}));
    EXPECT_EQ(turn(sent, 2), joined({{"SCREEN,RECOVER,vision"},
                                     {"DISPLAY,vision,1=Brown", "DISPLAY,vision,2=Clark",
                                      "DISPLAY,vision,3=Davis"},
                                     {"DISPLAY,vision=2"}}));
    EXPECT_EQ(turn(sent, 3), (commands{"SCREEN,RECOVER,vision", "BEEP"}));
}

TEST(list_picker_typing, another_key_starts_the_typing_afresh) {
    testing::test_machine machine;
    queue_form(machine.screen, false, 0, 3);
    machine.screen.replies({"b", "1", "DNA", "2", "r", "3", "ESC", "3"});
    std::string reply;
    EXPECT_EQ(pick_from_list(5, 1, "", five_names, reply, list_typing::jumps), 3);
    // The beep is what tells the two apart. "br" would find Brown on row 3, where the arrow has
    // already put the cursor, so the result would be 3 either way.
    EXPECT_EQ(turn(machine.screen.commands(), 3), (commands{"SCREEN,RECOVER,vision", "BEEP"}))
        << "after the arrow, \"r\" alone is typed, not \"br\"";
}

TEST(list_picker_typing, finds_one_of_2000_names_in_a_few_keys) {
    testing::test_machine machine;
    item_list names(1);
    for (int n = 1; n <= 2000; ++n) {
        char name[16];
        // The leading zeros make the alphabetical order the same as the order of the numbers, and
        // each number from 1 to 2000 the same length.
        std::snprintf(name, sizeof name, "Name%04d", n);
        names.push_back(name);
    }
    queue_form(machine.screen, true, 9, 11);
    machine.screen.replies({"--", "=="});
    // Typed in lower case although the names start with a capital. The letters "name" fit the
    // first entry all along, so the jumps begin with the fifth key.
    for (char key : std::string("name150")) machine.screen.replies({std::string(1, key), "1"});
    machine.screen.replies({"RET", "1"});
    std::string reply;
    EXPECT_EQ(pick_from_list(2000, 1, "", names, reply, list_typing::jumps), 1500);
    const commands& sent = machine.screen.commands();
    // Command 0 of the turn recovers the row, so command 1 is the new row 1. "name1" first fits
    // Name1000, which goes to the top of the page.
    EXPECT_EQ(turn(sent, 5)[1], "DISPLAY,vision,1=Name1000");
    EXPECT_EQ(turn(sent, 6)[1], "DISPLAY,vision,1=Name1500");
    // T = 1500 of 2000 items in 11 rows with 9 cells: 1499 * 8 / 1989 + 1 is about 7.03, cell 7.
    EXPECT_EQ(turn(sent, 6).back(), "DISPLAY,ASC= 7") << "the thumb follows the page";
    EXPECT_EQ(turn(sent, 7), (commands{"SCREEN,RECOVER,vision", "DISPLAY,vision=1"}))
        << "the name is on the page already";
}

} // namespace
} // namespace tq
