// The input loop: cursor order, key actions, array ends, control names, editing, masks,
// buttons, clicks, and keys that belong to their window.
#include <gtest/gtest.h>

#include "screen/tests/screen_fixture.h"

namespace tq::screen {
namespace {

using testing::screen_fixture;

constexpr std::string_view list_form = "size 10 30\nfill 31\narray vision 2 2 20 4 31 select\n"
                                       "array ASC 2 25 1 4 31 track\nbutton BAK 9 2 47 \"Back\"\n"
                                       "button HLP 9 10 47 \"Help\" key=FK1\n";

TEST(input, key_actions_end_input_with_the_key_name) {
    screen_fixture t;
    t.file("LIST.AID", list_form);
    t.run("OPEN,LIST.AID,1,1");
    struct row {
        std::vector<std::string_view> keys;
        const char* reply;
        const char* row_after;
    };
    const row rows[] = {
        {{"RET"}, "RET", "1"},
        {{"DNA", "DNA", "RET"}, "RET", "3"},
        {{"DNA", "DNA", "DNA", "DNA"}, "*D*", "4"}, // past the last element
        {{"UPA"}, "*U*", "1"},                     // before the first
        {{"PGD"}, "PGD", "1"},
        {{"FK1"}, "HLP", "1"},                      // a button's own key
        {{"ESC"}, "ESC", "1"},
        {{"TAB", "RET"}, "BAK", "1"},               // TAB goes on to the button
        {{"TAB", "TAB", "TAB", "DNA", "RET"}, "RET", "2"}, // and round to the list
    };
    for (const auto& r : rows) {
        t.run("DISPLAY,vision=1");
        t.run("SCREEN,FIRST,vision");
        t.run("EXIT,ESC=A,FK0=V,RET=V,PGU=A,PGD=A,UPA=D,DNA=D");
        t.run("EXIT,UPA=U");
        t.run("SCREEN,INPUT/RC");
        std::string reply;
        for (auto k : r.keys)
            if (auto out = t.input->key(*key_from_name(k))) {
                reply = *out;
                break;
            }
        EXPECT_EQ(reply, r.reply) << r.keys.size();
        EXPECT_EQ(t.run("SCREEN,RECOVER,vision"), r.row_after) << r.reply;
    }
}

// A list screen: the rows with the scroll arrows beside their first and last row, and a
// button bar under them. Tab and Back-Tab pass over the whole list as one stop, so that every
// arrow and button can be reached from it.
TEST(input, tab_reaches_every_button_of_a_list_screen) {
    screen_fixture t;
    t.file("LIST.AID", "size 12 40\nfill 31\narray vision 2 2 30 5 31 select\n"
                       "button *U* 2 36 112 \"^\"\narray ASC 3 36 1 3 27 track\n"
                       "button *D* 6 36 112 \"v\"\nbutton RET 10 2 112 \"Select\"\n"
                       "button HLP 10 12 112 \"Help\"\nbutton BAK 10 22 112 \"Back\"\n");
    t.run("OPEN,LIST.AID,1,1");
    struct row {
        std::vector<std::string_view> keys;
        const char* reply;
    };
    const row rows[] = {
        {{"TAB", "RET"}, "*U*"},
        {{"TAB", "TAB", "RET"}, "*D*"},
        {{"TAB", "TAB", "TAB", "TAB", "RET"}, "HLP"},
        {{"TAB", "TAB", "TAB", "TAB", "TAB", "RET"}, "BAK"},
        {{"TAB", "TAB", "TAB", "TAB", "TAB", "TAB", "ESC"}, "ESC"},
        {{"BAT", "RET"}, "BAK"},
        {{"BAT", "BAT", "BAT", "BAT", "RET"}, "*D*"},
        {{"DNA", "DNA", "TAB", "BAT", "RET"}, "RET"}, // back on the row it left
    };
    for (const auto& r : rows) {
        t.run("DISPLAY,vision=1");
        t.run("SCREEN,FIRST,vision");
        t.run("EXIT,ESC=A,FK0=V,RET=V,PGU=A,PGD=A,HOM=A,END=A,UPA=A,DNA=A,ESC=A,FK0=V,UPA=P,DNA=N,"
              "RIA=N,LEA=N");
        t.run("SCREEN,INPUT/RC");
        std::string reply;
        for (auto k : r.keys)
            if (auto out = t.input->key(*key_from_name(k))) {
                reply = *out;
                break;
            }
        EXPECT_EQ(reply, r.reply) << r.keys.size() << " keys, first " << r.keys[0];
    }
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision"), "3");
}

TEST(input, previous_and_next_leave_an_input_array_for_the_next_field) {
    screen_fixture t;
    t.file("ITEM.AID", "size 5 30\nfield PROMPT 1 1 20 7 input\narray QUES 2 1 20 2 7 input\n"
                       "field AINP 4 1 20 7 input\n");
    t.run("OPEN,ITEM.AID,1,1");
    t.run("EXIT,RET=N,ESC=A,UPA=P,DNA=N,TAB=N,BAT=P");
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.keys({"DNA", "DNA", "DNA"}), "");
    EXPECT_EQ(t.input->cursor().field, 2); // AINP
    EXPECT_EQ(t.keys({"UPA"}), "");
    EXPECT_EQ(t.input->cursor().element, 2); // back into QUES, at its last line
    EXPECT_EQ(t.keys({"ESC"}), "ESC");
    // Left from its second line, the question is entered again at its first line.
    t.run("SCREEN,FIRST,PROMPT");
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.keys({"TAB"}), "");
    EXPECT_EQ(t.input->cursor().field, 1);
    EXPECT_EQ(t.input->cursor().element, 1);
    EXPECT_EQ(t.keys({"ESC"}), "ESC");
}

TEST(input, control_names_on_leaving_and_entering_marked_fields) {
    screen_fixture t;
    t.file("ITEM.AID", "size 5 30\nfield AINP 1 1 10 7 input control=*A*\nfield BINP 2 1 10 7 input\n"
                       "field PIC 3 1 10 7 select control=*B*\nfield TYPE 4 1 1 7 input\n");
    t.run("OPEN,ITEM.AID,1,1");
    t.run("EXIT,RET=N,ESC=A,UPA=P,DNA=N,TAB=N,BAT=P");
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.type("yes"), "");
    EXPECT_EQ(t.keys({"TAB"}), "*A*"); // left AINP
    t.run("SCREEN,INPUT/CONTROL");    // starts on BINP without firing anything
    EXPECT_EQ(t.input->cursor().field, 1);
    EXPECT_EQ(t.keys({"TAB"}), "*B*"); // entered PIC
    t.run("SCREEN,FIRST,TYPE");
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.input->cursor().field, 3);
    EXPECT_EQ(t.keys({"TAB"}), "*A*"); // TYPE round to AINP: entering AINP fires
    t.run("SCREEN,INPUT");             // plain input: no control names
    EXPECT_EQ(t.keys({"TAB", "TAB", "ESC"}), "ESC");
    EXPECT_EQ(t.run("SCREEN,RECOVER,AINP"), "yes");
}

// The lesson editor's road: Tab from answer A ends input with *A*, the program switches the
// wrong answers off, and the cursor goes on to the next stop that is on, whatever form.
TEST(input, a_cursor_on_a_field_switched_off_goes_on_the_way_it_was_going) {
    screen_fixture t;
    t.file("ITEM.AID", "size 8 30\nfield QUES 1 1 10 7 input\nfield AINP 2 1 10 7 input control=*A*\n"
                       "field BINP 3 1 10 7 input\nfield BREMARK 4 1 10 7 input\n"
                       "array vision 5 1 10 2 7 select control=*B*\nfield TYPE 7 1 1 7 input\n"
                       "button QUT 8 1 7 \"Leave\"\n");
    t.run("OPEN,ITEM.AID,1,1");
    t.run("EXIT,RET=N,ESC=A,UPA=P,DNA=N,TAB=N,BAT=P");
    t.run("SCREEN,FIRST,AINP");
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.keys({"TAB"}), "*A*");
    EXPECT_EQ(t.run("SCREEN,CURRENT"), "BINP|1");
    t.run("SCREEN,SELECT,-,BINP,BREMARK");
    EXPECT_EQ(t.run("SCREEN,CURRENT"), "vision|1"); // the next stop that is on
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.input->cursor().field, 4);
    EXPECT_EQ(t.keys({"ESC"}), "ESC");
    // A field named by SCREEN,FIRST that is off: the next one that is on.
    t.run("SCREEN,FIRST,BREMARK");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.input->cursor().field, 4);
    EXPECT_EQ(t.keys({"ESC"}), "ESC");
    // Going back: Back-Tab from BREMARK to BINP, which is then switched off: the cursor
    // lands before it, on AINP.
    t.run("SCREEN,SELECT,+,BINP,BREMARK");
    t.run("SCREEN,FIRST,BREMARK");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"BAT"}), "");
    EXPECT_EQ(t.input->cursor().field, 2); // BINP
    EXPECT_EQ(t.keys({"ESC"}), "ESC");
    t.run("SCREEN,SELECT,-,BINP,BREMARK");
    EXPECT_EQ(t.run("SCREEN,CURRENT"), "AINP|1");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.input->cursor().field, 1);
    EXPECT_EQ(t.keys({"ESC"}), "ESC");
    // Switched on again, a field takes the cursor where it stands.
    t.run("SCREEN,SELECT,+,BINP,BREMARK");
    t.run("SCREEN,FIRST,BINP");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.input->cursor().field, 2);
    EXPECT_EQ(t.keys({"TAB"}), ""); // and Tab goes on from it as before
    EXPECT_EQ(t.input->cursor().field, 3);
}

// A field with off colours shows them while switched off: its text stays, greyed.
TEST(input, a_field_switched_off_shows_its_off_colours) {
    screen_fixture t;
    t.file("ITEM.AID", "size 2 30\nfield BINP 1 1 10 112 input off=120\nfield PLAIN 2 1 10 112 input\n");
    t.run("OPEN,ITEM.AID,1,1");
    t.run("DISPLAY,BINP=Rome");
    t.run("DISPLAY,PLAIN=Roma");
    auto colour = [&](int row) { return int(t.screen.cell_shown(row, 1).attribute); };
    EXPECT_EQ(colour(1), 112);
    t.run("SCREEN,SELECT,-,BINP,PLAIN");
    EXPECT_EQ(colour(1), 120);
    EXPECT_EQ(colour(2), 112); // no off colours: as it was
    EXPECT_EQ(t.row_text(1), "Rome");
    t.run("OPTION,COLOR,D=159");
    t.run("DISPLAY,BINP=Roma"); // shown while off: in the off colours, whatever the display colour
    t.run("OPTION,COLOR,D=S");
    EXPECT_EQ(colour(1), 120);
    t.run("SCREEN,SELECT,+,BINP");
    EXPECT_EQ(colour(1), 112);
    EXPECT_EQ(t.run("SCREEN,RECOVER,BINP"), "Roma");
}

TEST(input, control_name_when_entering_with_a_click) {
    screen_fixture t;
    t.file("ITEM.AID", "size 5 30\nfield AINP 1 1 10 7 input\nfield PIC 3 1 10 7 select control=*B*\n");
    t.run("OPEN,ITEM.AID,1,1");
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.input->click(3, 4), "*B*");
}

TEST(input, editing_overwrite_insert_and_width) {
    screen_fixture t;
    t.file("BOX.AID", "size 2 10\nfield INP 1 1 5 7 input\nfield PW 2 1 8 7 input mask\n");
    t.run("OPEN,BOX.AID,1,1");
    t.run("EXIT,RET=V,ESC=A");
    t.run("SCREEN,INPUT/RC");
    EXPECT_EQ(t.type("abcdefg"), "");          // overwrite keeps replacing the last column
    EXPECT_EQ(t.run("SCREEN,RECOVER,INP"), "abcdg");
    t.keys({"HOM", "INS"});
    t.type("X");                               // insert on a full field: refused
    EXPECT_EQ(t.run("SCREEN,RECOVER,INP"), "abcdg");
    t.keys({"DEL", "DEL"});
    t.type("XY");
    EXPECT_EQ(t.run("SCREEN,RECOVER,INP"), "XYcdg");
    t.keys({"END", "BKS", "BKS"}); // END on a full field stands on its last character
    EXPECT_EQ(t.run("SCREEN,RECOVER,INP"), "XYg");
    EXPECT_EQ(t.row_text(1), "XYg");
    EXPECT_EQ(t.keys({"RET"}), "RET");
    t.run("SCREEN,FIRST,PW");
    t.run("SCREEN,INPUT/RC");
    t.type("secret");
    EXPECT_EQ(t.row_text(2), "******");
    EXPECT_EQ(t.keys({"RET"}), "RET");
    EXPECT_EQ(t.run("SCREEN,RECOVER,PW"), "secret");
}

// A wrap array holds one text in its elements: typing past the end of one carries the word
// on to the next, and Backspace at the start of the next comes back.
TEST(input, typing_flows_through_the_elements_of_a_wrap_array) {
    screen_fixture t;
    t.file("Q.AID", "size 3 20\narray QUES 1 1 10 2 7 input wrap\nfield AINP 3 1 10 7 input\n");
    t.run("OPEN,Q.AID,1,1");
    t.run("EXIT,RET=N,ESC=A,UPA=P,DNA=N,TAB=N,BAT=P");
    struct flow_case {
        std::string typed, first, second;
        int element, column; // where the cursor is after it (column from 0)
    };
    const flow_case cases[] = {
        {"the Eiffel", "the Eiffel", "", 1, 10},         // exactly full: the cursor past its end
        {"the Eiffel Tower", "the Eiffel", "Tower", 2, 5}, // a space at the break is the break
        {"of the Eiffel", "of the ", "Eiffel", 2, 6},    // the word in progress goes on
        {"abcdefghijkl", "abcdefghij", "kl", 2, 2},        // no space: broken at the width
    };
    for (const flow_case& c : cases) {
        t.run("DISPLAY,QUES,1= ");
        t.run("DISPLAY,QUES,2= ");
        t.run("SCREEN,FIRST,QUES,1");
        t.run("SCREEN,INPUT");
        EXPECT_EQ(t.type(c.typed), "") << c.typed;
        EXPECT_EQ(t.run("SCREEN,RECOVER,QUES,1"), c.first) << c.typed;
        EXPECT_EQ(t.run("SCREEN,RECOVER,QUES,2"), c.second) << c.typed;
        EXPECT_EQ(t.input->cursor().element, c.element) << c.typed;
        EXPECT_EQ(t.screen.caret_column, 1 + c.column) << c.typed;
        EXPECT_EQ(t.keys({"ESC"}), "ESC");
    }
    // Backspace at the start of the second line comes back to the end of the first.
    t.run("DISPLAY,QUES,1=of the ");
    t.run("DISPLAY,QUES,2=Eiffel");
    t.run("SCREEN,FIRST,QUES,2");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"HOM", "BKS"}), "");
    EXPECT_EQ(t.input->cursor().element, 1);
    EXPECT_EQ(t.keys({"BKS"}), ""); // and on from there as in any field
    EXPECT_EQ(t.type("X"), "");
    EXPECT_EQ(t.run("SCREEN,RECOVER,QUES,1"), "of thX ");
    EXPECT_EQ(t.keys({"ESC"}), "ESC");
    // Typing inserts; words carried into a line that holds text go before it, and what does
    // not fit on the last line is not typed.
    t.run("DISPLAY,QUES,1=one two");
    t.run("DISPLAY,QUES,2=end");
    t.run("SCREEN,FIRST,QUES,1");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.type(" three"), "");
    EXPECT_EQ(t.run("SCREEN,RECOVER,QUES,1"), "one two ");
    EXPECT_EQ(t.run("SCREEN,RECOVER,QUES,2"), "three end");
    EXPECT_EQ(t.keys({"END"}), "");
    EXPECT_EQ(t.type(" four"), "");
    EXPECT_EQ(t.run("SCREEN,RECOVER,QUES,2"), "three end ");
    EXPECT_EQ(t.keys({"ESC"}), "ESC");
    // Without wrap an array's elements stay apart, as before.
    t.file("P.AID", "size 2 20\narray QUES 1 1 10 2 7 input\n");
    t.run("OPEN,P.AID,5,1");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.type("of the Eiffel"), "");
    EXPECT_EQ(t.run("SCREEN,RECOVER,QUES,1"), "of the Eil");
    EXPECT_EQ(t.run("SCREEN,RECOVER,QUES,2"), "");
}

// A wrap array is one field to Tab, Shift+Tab and Enter, even where the program gives them the
// arrows' action (the lesson editor's TAB=N): a question that fits its first line is followed
// by the answer, not by the question's empty second line, and going back comes to the end of
// its text. The arrows still move by line.
TEST(input, tab_and_enter_leave_a_wrap_array_whole) {
    screen_fixture t;
    t.file("Q.AID", "size 4 20\nfield PRMPT 1 1 10 7 input\narray QUES 2 1 10 2 7 input wrap\n"
                    "field AINP 4 1 10 7 input\n");
    t.run("OPEN,Q.AID,1,1");
    t.run("EXIT,RET=N,ESC=A,UPA=P,DNA=N,TAB=N,BAT=P");
    struct leave_case {
        std::vector<std::string> keys;
        std::string lands_on;
    };
    const leave_case cases[] = {
        {{"TAB"}, "AINP|1"},        {{"RET"}, "AINP|1"},        {{"BAT"}, "PRMPT|1"},
        {{"DNA"}, "QUES|2"},        {{"DNA", "TAB"}, "AINP|1"}, {{"DNA", "UPA"}, "QUES|1"},
        {{"TAB", "BAT"}, "QUES|1"}, // back into it at the end of its text, on its first line
    };
    for (const leave_case& c : cases) {
        t.run("SCREEN,FIRST,QUES,1");
        t.run("SCREEN,INPUT");
        EXPECT_EQ(t.type("Short"), "");
        for (const std::string& k : c.keys) EXPECT_EQ(t.keys({k}), "") << k;
        EXPECT_EQ(t.keys({"ESC"}), "ESC");
        EXPECT_EQ(t.run("SCREEN,CURRENT"), c.lands_on) << c.keys.back();
        t.run("DISPLAY,QUES,1= ");
    }
}

// An input field sent the blank text (0xFF, or 0xFF and a space) shows empty, and what the
// user types there is all it holds.
TEST(input, typing_into_a_field_sent_the_blank_text) {
    screen_fixture t;
    t.file("BOX.AID", "size 1 10\nfield INP 1 1 8 7 input\n");
    t.run("OPEN,BOX.AID,1,1");
    t.run("EXIT,RET=V");
    struct row {
        std::string shown, typed, recovered;
    };
    const row rows[] = {
        {"\xFF", "ab", "ab"},
        {"\xFF ", "ab", "ab"},
        {"\xFF", "", "\xFF"},          // left alone, it is still the blank text
        {"\xFF" "1.", "x", "\xFF" "1.x"}, // a text that only begins with 0xFF is kept
    };
    for (const auto& r : rows) {
        t.run("DISPLAY,INP=" + r.shown);
        t.run("SCREEN,INPUT");
        EXPECT_EQ(t.type(r.typed), "");
        EXPECT_EQ(t.keys({"RET"}), "RET");
        EXPECT_EQ(t.run("SCREEN,RECOVER,INP"), r.recovered) << r.typed;
    }
    t.file("PASS.AID", "size 1 10\nfield PW 1 1 8 7 input mask\n");
    t.run("OPEN,PASS.AID,3,1");
    t.run("DISPLAY,PW=\xFF ");
    EXPECT_EQ(t.row_text(3), ""); // blank, not one star
    t.run("SCREEN,INPUT");
    t.type("ab c");
    EXPECT_EQ(t.row_text(3), "****");
}

TEST(input, buttons_and_their_character_keys_outside_input_fields) {
    screen_fixture t;
    t.file("MESS_WIN.AID", "size 8 40\nfill 31\narray MESSAGE 3 2 38 3 31\n"
                           "button YES 7 9 47 \"  Yes  \" key=Y key=y\nbutton NO8 7 25 79 \"  No   \" key=N key=n\n"
                           "exit ESC=A\n");
    t.run("OPEN,MESS_WIN.AID,10,20");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"n"}), "NO8");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"RET"}), "YES");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"RIA", "RET"}), "NO8");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.input->click(16, 45), "NO8");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.input->click(1, 1), std::nullopt);
    EXPECT_EQ(t.keys({"ESC"}), "ESC");
    t.run("SCREEN,SELECT,-,YES");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"y", "RET"}), "NO8"); // a disabled button neither answers nor takes the cursor
}

TEST(input, track_click_ends_with_the_array_name_and_current_answers_it) {
    screen_fixture t;
    t.file("LIST.AID", list_form);
    t.run("OPEN,LIST.AID,1,1");
    t.run("SCREEN,INPUT/RC");
    EXPECT_EQ(t.input->click(4, 25), "ASC");
    EXPECT_EQ(t.run("SCREEN,CURRENT"), "ASC|3");
    t.run("SCREEN,INPUT/RC");
    EXPECT_EQ(t.input->click(3, 5), std::nullopt); // a click on a row moves the cursor there
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision"), "2");
    t.run("EXIT,RET=V");
    EXPECT_EQ(t.input->click(4, 5, true), std::nullopt); // double click is RET only when asked
    t.run("MOUSE,DOUBLECLICK=RET");
    EXPECT_EQ(t.input->click(4, 5, true), "RET");
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision"), "3");
}

TEST(input, keys_belong_to_their_window) {
    screen_fixture t;
    t.file("GAME.AID", "size 5 30\nbutton PUL 1 1 7 \"Pull\"\n");
    t.file("SOLVE.AID", "size 2 20\nfield SOLVEIT 1 1 15 7 input\nbutton AOK 2 1 7 \"OK\"\n");
    t.run("OPEN,GAME.AID,1,1");
    t.run("EXIT,ESC=A,RET=V,UPA=U,DNA=D,TAB=N,BAT=P");
    t.run("OPEN,SOLVE.AID,10,3");
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.keys({"ESC"}), ""); // the dialog has no ESC action of its own
    t.run("EXIT,RET=V,ESC=A,UPA=U,DNA=D");
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.keys({"ESC"}), "ESC");
    t.run("CLOSE");
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.keys({"ESC"}), "ESC"); // the game's keys are back
    t.run("SCREEN,INPUT/CONTROL");
    EXPECT_EQ(t.keys({"RET"}), "PUL"); // Enter on a button presses it
}

TEST(input, select_minus_removes_fields_from_the_cursor_order) {
    screen_fixture t;
    t.file("Q.AID", "size 4 30\nfield ONE_INP 1 1 10 7 input\nbutton ICO_A 2 1 7 \"A\" reply=AAA\n"
                    "button ICO_B 3 1 7 \"B\" reply=BBB\n");
    t.run("OPEN,Q.AID,1,1");
    t.run("SCREEN,SELECT,-,ONE_INP");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"RET"}), "AAA");
    t.run("SCREEN,SELECT,+,ONE_INP");
    t.run("SCREEN,FIRST");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"TAB", "TAB", "RET"}), "BBB");
}

TEST(input, input_can_start_on_a_hot_spot) {
    screen_fixture t;
    t.file("Q.AID", "size 4 30\nbutton ICO_A 2 1 7 \"A\" reply=AAA\nbutton ICO_B 3 1 7 \"B\" reply=BBB\n"
                    "hotspot ICO_GREAT 1 20 1 5\n");
    t.run("OPEN,Q.AID,1,1");
    t.run("SCREEN,FIRST,ICO_GREAT");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"RET"}), "ICO_GREAT"); // not the answer button A
    t.run("SCREEN,FIRST,ICO_GREAT");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"TAB", "RET"}), "AAA");
}

TEST(input, vertical_orders_the_cursor_by_columns) {
    screen_fixture t;
    t.file("MENU.AID", "size 3 30\nbutton AAA 1 1 7 \"a\"\nbutton BBB 1 10 7 \"b\"\nbutton CCC 2 1 7 \"c\"\n");
    t.run("OPEN,MENU.AID,1,1");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"TAB", "RET"}), "BBB");
    t.run("OPTION,VERTICAL,Y");
    t.run("SCREEN,FIRST");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"TAB", "RET"}), "CCC");
    // A form laid out in rows keeps its row order under OPTION,VERTICAL, and so does a
    // window with such a form merged into it.
    t.file("ROWS.AID", "size 3 30\nstops rows\nbutton AAA 1 1 7 \"a\"\nbutton BBB 1 10 7 \"b\"\n"
                       "button CCC 2 1 7 \"c\"\n");
    t.file("MORE.AID", "size 1 5\nbutton DDD 1 1 7 \"d\"\n");
    t.run("OPEN,ROWS.AID,5,1");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"TAB", "RET"}), "BBB");
    t.run("MERGE,MORE.AID,5,20");
    t.run("SCREEN,FIRST");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"TAB", "TAB", "TAB", "RET"}), "CCC"); // columns: DDD
}

} // namespace
} // namespace tq::screen

namespace tq::screen {
namespace {

TEST(input, enter_and_escape_end_input_that_nothing_else_could_end) {
    screen_fixture t;
    t.file("PLAIN.AID", "size 2 10\nfield A 1 1 5 7 input\n");
    t.run("SCREEN,INPUT"); // no window at all
    EXPECT_EQ(t.keys({"DNA", "x", "ESC"}), "ESC");
    t.run("OPEN,PLAIN.AID,1,1");
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"RET"}), "RET");
    t.run("EXIT,UPA=P,DNA=N"); // keys that only move end nothing
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"DNA", "ESC"}), "ESC");
    t.file("OFF.AID", "size 2 10\nfield A 1 1 5 7 input\nbutton AOK 2 1 7 \"OK\"\n");
    t.run("OPEN,OFF.AID,5,1");
    t.run("SCREEN,SELECT,-,AOK"); // a button switched off ends nothing either
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"RET"}), "RET");
    t.run("EXIT,FK0=A"); // now something else ends it: Enter moves on again
    t.run("SCREEN,INPUT");
    EXPECT_EQ(t.keys({"RET", "FK0"}), "FK0");
}

} // namespace
} // namespace tq::screen
