// The text view for screen readers: the screen's rows without frames and block graphics,
// what is said when the screen changes or the cursor moves, a masked field never in the
// clear, and the message that brings the page's view up to date.
#include "screen/web/text_view.h"

#include <gtest/gtest.h>

#include "screen/tests/screen_fixture.h"

namespace {

using namespace tq::screen;
using namespace tq::screen::web;
using tq::screen::testing::screen_fixture;
using said = std::vector<std::string>;

// A boxed window with a title, a list, an input field, a masked field and a button.
constexpr std::string_view login_form =
    "size 9 40\nfill 31\nbox 1 1 9 40 31 double\ntext 1 12 30 \" LOG ON \"\n"
    "text 2 3 31 \"Pick a name:\"\narray NAME 3 3 20 2 31 select\n"
    "text 5 3 31 \"Answer:\"\nfield ANS 5 14 10 112 input\n"
    "text 6 3 31 \"Password:\"\nfield PW 6 14 10 112 input mask\n"
    "button AOK 8 3 112 \"   OK   \"\nexit ESC=A,RET=V\n";

struct login_screen : screen_fixture {
    login_screen() {
        file("LOGIN.AID", login_form);
        run("OPEN,LOGIN.AID,1,1");
        run("DISPLAY,NAME,1=Baker, Tom");
        run("DISPLAY,NAME,2=Lee, Sam");
    }
    std::string line(int row) { return view_of(screen).lines[std::size_t(row - 1)]; }
};

TEST(text_view, rows_are_the_screens_text_without_frames_or_block_graphics) {
    login_screen t;
    t.run("MESSAGE,Caf\x82 \xFA F1 help \xDB\xDC\xB0 \xB3 done \xFE");
    const text_view view = view_of(t.screen);
    const std::string dump = t.screen.to_string();
    EXPECT_NE(dump.find("╔"), std::string::npos); // the frame is in the dump, not in the view
    EXPECT_EQ(view.lines[0], "            LOG ON");
    EXPECT_EQ(view.lines[1], "  Pick a name:");
    EXPECT_EQ(view.lines[2], "  Baker, Tom");
    EXPECT_EQ(view.lines[8], ""); // the bottom of the frame: nothing
    EXPECT_EQ(view.lines[24], "Café · F1 help       done ■"); // accents, the dot and the square (U+25A0) kept
    for (const std::string& line : view.lines) EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
}

TEST(text_view, a_masked_field_is_said_by_its_length_and_never_shows_its_text) {
    login_screen t;
    t.run("SCREEN,FIRST,PW");
    t.run("SCREEN,INPUT/RC");
    EXPECT_EQ(view_of(t.screen).focus, "password field, empty");
    text_view_encoder encoder;
    std::string messages = encoder.encode(view_of(t.screen));
    for (char c : std::string("s3cr\"t")) {
        t.type(std::string(1, c));
        messages += encoder.encode(view_of(t.screen));
    }
    EXPECT_EQ(view_of(t.screen).focus, "password field, 6 characters");
    EXPECT_EQ(t.line(6), "  Password:  ******");
    EXPECT_EQ(messages.find("s3cr"), std::string::npos) << messages;
    EXPECT_EQ(t.keys({"RET"}), "RET");
    EXPECT_EQ(t.run("SCREEN,RECOVER,PW"), "s3cr\"t"); // the program has it all the same
    EXPECT_EQ(view_of(t.screen).focus, "");           // input ended: nothing has the focus
}

TEST(text_view, what_is_said_when_the_screen_changes_or_the_cursor_moves) {
    login_screen t;
    t.run("SCREEN,FIRST,NAME");
    t.run("EXIT,UPA=P,DNA=N");
    t.run("SCREEN,INPUT/RC");
    text_view shown = view_of(t.screen);
    // A screen seen first: each of its texts once, then what the cursor is on.
    EXPECT_EQ(announcement(text_view{}, shown),
              (said{"LOG ON", "Pick a name:", "Baker, Tom", "Lee, Sam", "Answer:", "Password:", "OK", "Baker, Tom"}));
    struct step {
        std::vector<std::string_view> keys;
        said expected;
    };
    const step steps[] = {
        {{"DNA"}, {"Lee, Sam"}},                  // a list row by its text
        {{"TAB"}, {"text field, empty"}},         // an input field
        {{"P", "a", "c"}, {}},                    // typing in it is not said again
        {{"TAB"}, {"password field, empty"}},
        {{"x"}, {}},
        {{"TAB"}, {"OK, button"}},
        {{}, {}},                                 // nothing changed, nothing said
    };
    for (const step& s : steps) {
        for (std::string_view k : s.keys) t.keys({k});
        text_view now = view_of(t.screen);
        EXPECT_EQ(announcement(shown, now), s.expected) << (s.keys.empty() ? "" : s.keys.front());
        shown = now;
    }
    // Feedback written beside what stays: only the new text.
    t.run("MESSAGE,Wrong:   try again");
    EXPECT_EQ(announcement(shown, view_of(t.screen)), (said{"Wrong:", "try again"}));
}

TEST(text_view, a_window_is_said_by_its_own_texts_when_it_opens_and_not_at_all_when_it_closes) {
    login_screen t;
    t.file("NOTE.AID", "size 3 20\nfill 31\nbox 1 1 3 20 31 single\ntext 2 3 31 \"Saved.\"\n");
    const text_view shown = view_of(t.screen);
    t.run("OPEN,NOTE.AID,2,10"); // over the ends of "Pick a name:", "Baker, Tom" and "Lee, Sam"
    const text_view opened = view_of(t.screen);
    EXPECT_EQ(opened.lines[2], "  Baker,   Saved.");
    EXPECT_EQ(announcement(shown, opened), said{"Saved."});
    t.run("MESSAGE,Press a key");
    t.run("CLOSE");
    EXPECT_EQ(announcement(opened, view_of(t.screen)), said{"Press a key"}); // the message line still counts
}

TEST(text_view, the_message_holds_only_what_changed) {
    login_screen t;
    text_view_encoder encoder;
    const std::string first = encoder.encode(view_of(t.screen));
    EXPECT_EQ(first.rfind("{\"view\":{\"rows\":[[0,\"            LOG ON\"],[1,", 0), 0u) << first;
    EXPECT_NE(first.find("[24,\"\"]"), std::string::npos);   // all 25 rows at first
    EXPECT_NE(first.find("\"inputs\":[[5,14,10,0],[6,14,10,1]]"), std::string::npos) << first;
    EXPECT_EQ(encoder.encode(view_of(t.screen)), "");         // nothing new
    t.run("DISPLAY,NAME,2=Say \"hi\" \\o/");
    EXPECT_EQ(encoder.encode(view_of(t.screen)),
              "{\"view\":{\"rows\":[[3,\"  Say \\\"hi\\\" \\\\o/\"]],\"say\":[\"Say \\\"hi\\\" \\\\o/\"]}}");
    t.run("CLOSE");
    const std::string closed = encoder.encode(view_of(t.screen));
    EXPECT_NE(closed.find("\"inputs\":[]"), std::string::npos) << closed;
}

} // namespace
