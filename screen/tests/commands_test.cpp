// The command interpreter against the screen model: windows, fields, replies, scrolling,
// saved areas, and malformed commands.
#include <gtest/gtest.h>

#include <random>

#include "screen/model/pixels.h"
#include "screen/tests/screen_fixture.h"

namespace tq::screen {
namespace {

using testing::screen_fixture;

constexpr std::string_view list_form = "size 10 30\nfill 31\nfield SCRTIT 1 2 20 30\n"
                                       "array vision 2 2 20 5 31 select\nfield top 7 2 20 31\n"
                                       "array ASC 2 25 1 5 31 track\nbutton BAK 9 2 47 \"Back\"\n";

TEST(windows, close_restores_exactly_what_was_covered) {
    screen_fixture t;
    t.file("BASE.IMG", "picture 3 5\nattr 30\nchars\nabcde\nfghij\nklmno\n");
    t.file("BOX.AID", "size 2 3\nfill 79\ntext 1 1 79 \"XYZ\"\n");
    t.file("TOP.AID", "size 1 1\nfill 112\n");
    t.run("USE,BASE.IMG");
    std::string before = t.screen.to_string();
    grid cells_before = t.screen.cells();
    t.run("OPEN,BOX.AID,2,2");
    EXPECT_EQ(t.row_text(2), "fXYZj");
    t.run("OPEN,TOP.AID,3,3");
    // The merge draws on rows 1-2 and columns 1-3. Its blanks reach cell 2,1, which no open window
    // covers, so no CLOSE can bring the f back there.
    t.run("MERGE,BOX.AID,1,1"); // drawn outside the top window's area: stays after CLOSE
    t.run("CLOSE");
    EXPECT_EQ(t.row_text(3), "k   o");
    t.run("CLOSE");
    EXPECT_EQ(t.row_text(2), " ghij"); // the merge's cell outside the window stays
    EXPECT_EQ(t.row_text(1), "XYZde");
    t.run("CLOSE"); // nothing open: no change, no crash
    EXPECT_EQ(t.screen.windows().size(), 0u);
    EXPECT_EQ(t.screen.cells().at(2, 2), cells_before.at(2, 2));
}

// A program that opens windows in a loop and never closes them keeps only the newest ones
// (each holds a copy of what it covers); closing still gives back the one under each.
TEST(windows, a_stack_that_only_grows_stays_bounded) {
    screen_fixture t;
    t.file("W.AID", "size 25 80\nfill 7\nfield N 1 1 10 7\n");
    // Each window covers the whole screen and has its own field N, and DISPLAY writes to the
    // newest one. The last shows 5000, so a single CLOSE must uncover 4999, both as cells and as
    // the answer to RECOVER.
    for (int i = 1; i <= 5000; ++i) {
        t.run("OPEN,W.AID,1,1");
        t.run("DISPLAY,N=" + std::to_string(i));
    }
    EXPECT_EQ(t.screen.windows().size(), screen_model::max_windows);
    t.run("CLOSE");
    EXPECT_EQ(t.row_text(1), "4999");
    EXPECT_EQ(t.run("SCREEN,RECOVER,N"), "4999");
}

TEST(windows, use_under_open_windows_draws_the_base_layer) {
    screen_fixture t;
    t.file("A.IMG", "picture 1 3\nattr 7\nchars\naaa\n");
    t.file("B.IMG", "picture 1 3\nattr 7\nchars\nbbb\n");
    t.file("W.AID", "size 1 1\nfill 7\ntext 1 1 7 \"w\"\n");
    t.run("USE,A.IMG");
    t.run("OPEN,W.AID,1,2");
    // The window hides column 2, so the new picture's b can't be seen there yet. It must still
    // replace what the window gives back: with the old copy, CLOSE would show bab instead of bbb.
    t.run("USE,B.IMG");
    EXPECT_EQ(t.row_text(1), "bwb");
    t.run("CLOSE");
    EXPECT_EQ(t.row_text(1), "bbb");
}

// A field of a window under the top one is changed where it lies: the part the top window
// covers stays hidden until that window closes, and then shows the new text.
TEST(windows, a_field_under_the_top_window_changes_beneath_it) {
    screen_fixture t;
    t.file("LOW.AID", "size 3 20\nfill 7\nfield SCRTIT 1 1 15 7\narray rows 2 1 10 2 7\n");
    t.file("TOP.AID", "size 2 5\nfill 7\ntext 1 1 7 \"TTTTT\"\ntext 2 1 7 \"TTTTT\"\n");
    t.run("OPEN,LOW.AID,1,1");
    t.run("DISPLAY,rows,1=one");
    t.run("DISPLAY,rows,2=two");
    t.run("OPEN,TOP.AID,1,1");
    // TOP hides columns 1-5, the letters SELEC. The T that follows them stays visible beside the
    // window's five Ts, which makes the six Ts of the expected row.
    t.run("DISPLAY,SCRTIT=SELECT A USER");
    t.run("SCROLL,UP,rows,1");
    EXPECT_EQ(t.row_text(1), "TTTTTT A USER");
    EXPECT_EQ(t.row_text(2), "TTTTT");
    EXPECT_EQ(t.row_text(3), "");
    t.run("CLOSE");
    EXPECT_EQ(t.row_text(1), "SELECT A USER");
    EXPECT_EQ(t.row_text(2), "two");
    EXPECT_EQ(t.row_text(3), "");
}

TEST(fields, lookup_goes_down_the_stack_and_recover_answers) {
    screen_fixture t;
    t.file("LIST.AID", list_form);
    t.file("INNER.AID", "size 3 10\nfield ONE 1 1 8 30 input\narray QUES 2 1 8 2 30 input\n");
    t.run("OPEN,LIST.AID,1,1");
    t.run("OPEN,INNER.AID,12,1");
    t.run("DISPLAY,SCRTIT=Pick a name");
    EXPECT_EQ(t.row_text(1), " Pick a name");
    struct row {
        const char* command;
        const char* reply;
    };
    const row rows[] = {
        {"DISPLAY,ONE=hello", ""},
        {"SCREEN,RECOVER,ONE", "hello"},
        {"DISPLAY,ONE=far too long text", ""},
        {"SCREEN,RECOVER,ONE", "far too "}, // a field holds its width
        {"DISPLAY,QUES,2=second", ""},
        {"SCREEN,RECOVER,QUES,2", "second"},
        {"SCREEN,RECOVER,QUES,1", ""},
        {"SCREEN,RECOVER,QUES,3", ""},
        {"DISPLAY,vision,3=Jones, Mary", ""},
        {"SCREEN,RECOVER,vision,3", "Jones, Mary"},
        {"SCREEN,RECOVER,vision", "1"},
        {"DISPLAY,vision=4", ""},
        {"SCREEN,RECOVER,vision", "4"},
        {"DISPLAY,vision=9", ""}, // past the end: unchanged
        {"SCREEN,RECOVER,vision", "4"},
        {"DISPLAY,ASC= 3", ""},
        {"SCREEN,RECOVER,ASC", "3"},
        {"SCREEN,RECOVER,NOPE", ""},
        {"SCREEN,RECOVER", ""},
        {"SCREEN,XVAR,vision", "5"},
        {"SCREEN,XVAR,ONE", "1"},
        {"SCREEN,XVAR,BAK", "1"},
        {"SCREEN,XVAR,NOPE", "0"},
        {"SCREEN,XVAR", "0"},
        {"SCREEN,COORD,vision,3", "4,2"},
        {"SCREEN,COORD,ONE", "12,1"},
        {"SCREEN,COORD,BAK", "9,2"},
        {"SCREEN,COORD,QUES,2", "14,1"},
        {"SCREEN,COORD,QUES,7", ""},
        {"SCREEN,COORD,NOPE", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(t.run(r.command), r.reply) << r.command;
    t.run("CLOSE");
    EXPECT_EQ(t.run("SCREEN,XVAR,ONE"), "0");
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision,3"), "Jones, Mary");
}

TEST(fields, display_colour_and_blank_bytes) {
    screen_fixture t;
    t.file("F.AID", "size 2 10\nfield A 1 1 6 7\nfield B 2 1 6 7\n");
    t.run("OPEN,F.AID,1,1");
    // D=30 overrides the field's own colour for what DISPLAY writes from then on, and D=S goes
    // back to the field's colour, here 7. Field A keeps 30 because only B is written after the
    // change.
    t.run("OPTION,COLOR,D=30");
    t.run("DISPLAY,A=\xFF\x20x");
    t.run("OPTION,COLOR,D=S");
    t.run("DISPLAY,B=y");
    EXPECT_EQ(t.row_text(1), "  x");
    EXPECT_EQ(t.screen.cells().at(1, 1).attribute, 30);
    EXPECT_EQ(t.screen.cells().at(2, 1).attribute, 7);
    EXPECT_EQ(t.run("SCREEN,RECOVER,A"), "\xFF x");
}

// A reply ends at a carriage return, and the program's reader takes backspace and the 0 of an
// extended key as editing: a field's text holding such bytes (a stray CR in a lesson line)
// must come back as one line, or every later reply would be out of step.
TEST(fields, recover_never_answers_bytes_that_would_split_or_edit_the_reply) {
    screen_fixture t;
    t.file("F.AID", "size 2 20\nfield A 1 1 12 7 input\n");
    t.run("OPEN,F.AID,1,1");
    struct row {
        std::string shown, recovered;
    };
    // Each replaced byte becomes one space, so the text keeps its length. The string with the zero
    // byte needs its length of 5 given, because built from the literal alone it would end after
    // ab.
    const row rows[] = {
        {"ab\rcd", "ab cd"},
        {"ab\bcd", "ab cd"},
        {std::string("ab\0cd", 5), "ab cd"},
        {"ab\ncd\t\xFF", "ab\ncd\t\xFF"}, // other bytes are kept
    };
    for (const auto& r : rows) {
        t.run("DISPLAY,A=" + r.shown);
        auto result = run_command(t.screen, "SCREEN,RECOVER,A");
        ASSERT_EQ(result.reply.size(), 1u);
        EXPECT_EQ(result.reply[0], r.recovered);
    }
}

TEST(fields, scroll_moves_texts_and_empties_the_rest) {
    screen_fixture t;
    t.file("LIST.AID", list_form);
    t.run("OPEN,LIST.AID,1,1");
    for (int i = 1; i <= 5; ++i) t.run("DISPLAY,vision," + std::to_string(i) + "=item " + std::to_string(i));
    // The lines now hold item 2 to item 5 and an empty one. Scrolling down by 2 then gives two
    // empty lines, item 2, item 3 and item 4; item 5 is pushed off the end.
    t.run("SCROLL,UP,vision,1");
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision,1"), "item 2");
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision,5"), "");
    t.run("SCROLL,DOWN,vision,2");
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision,1"), "");
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision,3"), "item 2");
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision,5"), "item 4");
    t.run("SCROLL,SIDEWAYS,vision,1");
    t.run("SCROLL,UP,vision,0");
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision,3"), "item 2");
}

TEST(screen_areas, save_and_restore_by_name) {
    screen_fixture t;
    t.file("A.IMG", "picture 2 4\nattr 7\nchars\nabcd\nefgh\n");
    t.file("B.IMG", "picture 2 4\nattr 7\nchars\nWXYZ\nWXYZ\n");
    t.run("USE,A.IMG");
    // The corners are top, left, bottom, right, so columns 2-3 of rows 1-2 are saved: bc and fg.
    // The name is saved in small letters and restored in capitals, and must still match.
    t.run("SAVE,1,2,2,3,temp.tmp");
    t.run("USE,B.IMG");
    t.run("RESTORE,TEMP.TMP");
    EXPECT_EQ(t.row_text(1), "WbcZ");
    EXPECT_EQ(t.row_text(2), "WfgZ");
    t.run("RESTORE,NONE.TMP");
    t.run("SAVE,2,2,1,1,BAD.TMP"); // reversed corners: nothing saved
    t.run("RESTORE,BAD.TMP");
    EXPECT_EQ(t.row_text(1), "WbcZ");
    // Copies under ever new names stay bounded; the newest are kept.
    for (int i = 0; i < 5000; ++i) t.run("SAVE,1,1,25,80,T" + std::to_string(i) + ".TMP");
    EXPECT_LE(t.screen.saved_area_count(), 64u);
    // The full-screen copies were taken while row 1 read WbcZ. A.IMG changes it to abcd first, so
    // the last check passes only if T4999 was kept and really restored.
    t.run("USE,A.IMG");
    t.run("RESTORE,T4999.TMP");
    EXPECT_EQ(t.row_text(1), "WbcZ");
}

TEST(messages, message_line_and_its_colour) {
    screen_fixture t;
    t.run("OPTION,COLOR,M=28");
    t.run("MESSAGE,YOU HAVE 1 TRY LEFT BEFORE YOU CAN GO ON.");
    EXPECT_EQ(t.row_text(25), "YOU HAVE 1 TRY LEFT BEFORE YOU CAN GO ON.");
    EXPECT_EQ(t.screen.cell_shown(25, 1).attribute, 28);
    t.run("MESSAGE,");
    EXPECT_EQ(t.row_text(25), "");
    t.run("MESSAGE,PRINTING...");
    t.run("MESSAGE");
    EXPECT_EQ(t.row_text(25), "");
}

// A message keeps the colour it was sent in: the programs reset the colour right after showing
// a refusal, and "M=0" (their start-up value) is the default colour, never black on black.
TEST(messages, colour_is_taken_when_the_message_is_sent) {
    struct sequence {
        const char* after;
        unsigned char shown;
    };
    // The three cases try 0, S and an explicit 112, which is 0x70, the colour a message gets after
    // M=0. None of them may recolour the message already on the line, so each expects 28.
    for (auto [after, shown] : {sequence{"OPTION,COLOR,M=0", 28}, sequence{"OPTION,COLOR,M=S", 28},
                                sequence{"OPTION,COLOR,M=112", 28}}) {
        screen_fixture t;
        t.run("OPTION,COLOR,M=28");
        t.run("MESSAGE,YOU HAVE 2 TRIES LEFT BEFORE YOU CAN GO ON.");
        t.run(after);
        EXPECT_EQ(t.screen.cell_shown(25, 1).attribute, shown) << after;
    }
    screen_fixture t;
    t.run("OPTION,COLOR,M=0");
    t.run("MESSAGE,PRINTING...");
    EXPECT_EQ(t.screen.cell_shown(25, 1).attribute, 0x70);
}

TEST(lookup, library_first_then_course_folder_ignoring_case) {
    screen_fixture t;
    library lib;
    lib.add("LOGO.IMG", "picture 1 3\nattr 7\nchars\nlib\n");
    {
        std::ofstream out(t.dir() / "tqde.lbr", std::ios::binary);
        out << lib.serialize();
    }
    // The library has a member of this name, so the merge must show lib and not dir. Pic1.Pic is
    // in the folder alone and shows that the search goes on there when the library has no match.
    t.file("logo.img", "picture 1 3\nattr 7\nchars\ndir\n");
    t.file("Pic1.Pic", "picture 1 3\nattr 7\nchars\npic\n");
    t.run("LIBRARY,DISK,TQDE.LBR");
    t.run("MERGE,LOGO.IMG,1,1");
    EXPECT_EQ(t.row_text(1), "lib");
    t.run("MERGE,PIC1.PIC,1,1");
    EXPECT_EQ(t.row_text(1), "pic");
    // Neither of these two merges may draw: row 1 is checked after the OPENs and must still read
    // pic. A picture can be opened as a window too, so two windows are on the stack, and CLOSE
    // must take the empty one and leave lib on row 5.
    t.run("MERGE,../logo.img,1,1");
    t.run("MERGE,MISSING.IMG,1,1");
    t.run("OPEN,LOGO.IMG,5,1");
    t.run("OPEN,MISSING.AID,1,1"); // an empty window, that the next CLOSE takes away
    EXPECT_EQ(t.row_text(1), "pic");
    EXPECT_EQ(t.screen.windows().size(), 2u);
    t.run("CLOSE");
    EXPECT_EQ(t.row_text(5), "lib");
}

TEST(lookup, a_file_added_to_the_course_folder_in_other_letters_is_found_at_the_next_lookup) {
    screen_fixture t;
    t.file("EARLY.PIC", "picture 1 5\nattr 7\nchars\nearly\n");
    t.run("MERGE,early.pic,1,1");
    EXPECT_EQ(t.row_text(1), "early");
    // The miss follows a lookup that succeeded. A folder listing remembered from either one would
    // lack the file added next, so it can't be allowed to decide the later lookup.
    t.run("MERGE,LATE.PIC,2,1");
    EXPECT_EQ(t.row_text(2), "");
    t.file("late.Pic", "picture 1 4\nattr 7\nchars\nlate\n");
    t.run("MERGE,LATE.PIC,2,1");
    EXPECT_EQ(t.row_text(2), "late");
    // The file is replaced by one spelled in other letters with other contents, so a path or text
    // remembered from the last merge would be out of date here.
    std::filesystem::remove(t.dir() / "late.Pic");
    t.file("LATE.pic", "picture 1 5\nattr 7\nchars\nlater\n");
    t.run("MERGE,late.PIC,3,1");
    EXPECT_EQ(t.row_text(3), "later");
}

TEST(interpreter, malformed_commands_change_nothing_and_answer_predictably) {
    screen_fixture t;
    t.file("LIST.AID", list_form);
    t.run("OPEN,LIST.AID,1,1");
    std::string before = t.screen.to_string();
    const char* texts[] = {
        "", ",", ",,,,", "NOPE", "nope,1,2", "OPEN", "OPEN,", "OPEN,LIST.AID,x,y", "OPEN,LIST.AID,0,0",
        "OPEN,LIST.AID,99,1", "MERGE,LIST.AID", "MERGE,LIST.AID,1", "MERGE,LIST.AID,-5,3",
        "DISPLAY", "DISPLAY,", "DISPLAY,=", "DISPLAY,vision,=x", "DISPLAY,vision,abc=x",
        "DISPLAY,vision,-1=x", "DISPLAY,vision,99999999999=x", "DISPLAY,NOPE=x", "SCREEN",
        "SCREEN,", "SCREEN,BOGUS", "SCREEN,SELECT", "SCREEN,SELECT,*,vision", "SCREEN,FIRST,NOPE",
        "EXIT", "EXIT,,,", "EXIT,RET", "EXIT,RET=Q", "EXIT,=A", "SCROLL", "SCROLL,UP", "SAVE",
        "SAVE,1,2,3", "SAVE,a,b,c,d,e", "RESTORE", "MODE,7", "MODE", "LIBRARY", "LIBRARY,DISK",
        "LIBRARY,DISK,/etc/passwd", "USE", "USE,NOPE.IMG", "OPTION", "OPTION,COLOR",
        "OPTION,COLOR,D", "OPTION,COLOR,D=x", "OPTION,COLOR,D=999", "OPTION,EFFECT", "MOUSE",
        "\xFF\xFE\x01\x13", "DISPLAY,vision,3=\x01\x02\x03",
    };
    for (const char* text : texts) {
        auto result = run_command(t.screen, text);
        EXPECT_FALSE(result.input) << text;
        for (const auto& line : result.reply) EXPECT_TRUE(line.empty() || line == "0") << text;
    }
    // The good OPEN gives one window, and the bare OPEN, the one with an empty name and those at
    // x,y, at 0,0 and at 99,1 give five more. The RECOVER below must find vision beneath those
    // five; its text comes from the table's last entry, which is a well-formed command.
    EXPECT_EQ(t.screen.windows().size(), 6u); // each malformed OPEN: an empty window
    EXPECT_EQ(t.run("SCREEN,RECOVER,vision,3"), " \x02\x03"); // 0x01 answered as a space
}

TEST(interpreter, random_command_texts_never_break_the_model) {
    screen_fixture t;
    t.file("LIST.AID", list_form);
    t.file("P.IMG", "picture 2 2\nattr 7\nchars\nab\ncd\n");
    const std::vector<std::string> words = {"OPEN", "MERGE", "CLOSE", "DISPLAY", "SCREEN", "INPUT",
                                            "RECOVER", "XVAR", "COORD", "SELECT", "FIRST", "CURRENT",
                                            "EXIT", "SCROLL", "UP", "DOWN", "SAVE", "RESTORE",
                                            "LIST.AID", "P.IMG", "vision", "ASC", "BAK", "=", "+",
                                            "-", "1", "0", "25", "80", "-3", "999", "RET=A", "",
                                            "OPTION", "COLOR", "D=30", "USE", "MESSAGE", "x"};
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // A text has 0 to 6 words, joined by a comma four times in five and otherwise by an equals
        // sign. The empty word in the list also produces doubled separators.
        int n = static_cast<int>(rng() % 7);
        for (int w = 0; w < n; ++w) {
            if (w) text += rng() % 5 ? "," : "=";
            text += words[rng() % words.size()];
        }
        auto result = run_command(t.screen, text);
        if (result.input) {
            // An input that was asked for gets one key and one click and is then dropped, finished
            // or not, before the next command. The click falls on rows -2 to 27 and columns -5 to
            // 84, past every edge of the 25 x 80 screen.
            input_loop loop(t.screen, *result.input);
            loop.key(key_press{"DNA", 0});
            loop.click(static_cast<int>(rng() % 30) - 2, static_cast<int>(rng() % 90) - 5);
        }
        ASSERT_LE(t.screen.windows().size(), 20000u);
    }
}

} // namespace
} // namespace tq::screen

namespace tq::screen {
namespace {

TEST(pictures, png_pictures_cover_cells_and_share_one_bitmap) {
    testing::screen_fixture t;
    bitmap red;
    red.width = 12;
    red.height = 20;
    red.pixels.assign(std::size_t(12 * 20), 12);
    ASSERT_TRUE(write_png(red, t.dir() / "Red.PIC"));
    t.run("MODE,16");
    // The picture starts at 3,4 and takes rows 3-4 and columns 4-5, so cell 4,5 is its lower right
    // one. The second merge puts the same part at 11,5, where the image number must be the same.
    t.run("MERGE,RED.PIC,3,4");
    t.run("MERGE,RED.PIC,10,4");
    const cell& c = t.screen.cells().at(4, 5); // 12 x 20 pixels: 2 columns, 2 rows of 14
    EXPECT_NE(c.image, 0);
    EXPECT_EQ(c.image, t.screen.cells().at(11, 5).image);
    EXPECT_EQ(t.screen.cells().at(5, 4).image, 0);
    EXPECT_EQ(render_cell(t.screen, 3, 4)[0], 12);
    // Cell row 4 begins at picture row 14, so index 8 * 5 is pixel row 14 + 5 = 19, the last of
    // the 20. Index 8 * 6 would be row 20, which the picture lacks, so it is 0.
    EXPECT_EQ(render_cell(t.screen, 4, 4)[8 * 5], 12);  // the picture's last pixel row
    EXPECT_EQ(render_cell(t.screen, 4, 4)[8 * 6], 0);   // below the picture
}

} // namespace
} // namespace tq::screen
