// Form and picture sources, libraries and code page 437: tables of good and faulty input.
#include <gtest/gtest.h>

#include "screen/model/cp437.h"
#include "screen/model/form.h"
#include "screen/model/keys.h"
#include "screen/model/library.h"
#include "screen/model/picture.h"

namespace tq::screen {
namespace {

TEST(form_source, reads_every_statement) {
    std::string error;
    // A doubled quote inside a quoted text stands for one quote. Fields and arrays go into one
    // list in source order, which makes PW number 2 and CHAR number 4 when counted from 0, and a
    // hotspot joins the list of buttons.
    auto f = parse_form("# a box\nsize 8 40\nfill 31\nbox 1 1 8 40 31 double\n"
                        "text 2 3 30 \"Say \"\"yes\"\"\"\n"
                        "field TITLE 1 3 36 30\narray MESSAGE 3 2 38 3 31\n"
                        "field PW 5 2 10 31 input mask control=*A* value=\"ab c\"\n"
                        "array ASC 1 40 1 8 31 track\narray CHAR 6 2 1 5 31 across=2\n"
                        "button YES 7 9 47 \"  Yes  \" key=Y key=y\n"
                        "hotspot ICO_1 4 1 2 3 reply=1\nexit ESC=A,UPA=P\n",
                        error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->height, 8);
    EXPECT_EQ(f->width, 40);
    EXPECT_EQ(f->fill, 31);
    ASSERT_EQ(f->drawings.size(), 2u);
    EXPECT_EQ(f->drawings[1].text, "Say \"yes\"");
    ASSERT_EQ(f->fields.size(), 5u);
    EXPECT_TRUE(f->fields[2].mask);
    EXPECT_EQ(f->fields[2].control, "*A*");
    EXPECT_EQ(f->fields[2].value, "ab c");
    EXPECT_EQ(f->fields[2].mode, field_mode::input);
    EXPECT_TRUE(f->fields[3].track);
    EXPECT_EQ(f->fields[4].across, 2);
    ASSERT_EQ(f->buttons.size(), 2u);
    // Without reply= a button answers its own name, while the hotspot's reply=1 replaces ICO_1.
    // The width comes from the label: two blanks, Yes and two more blanks are 7.
    EXPECT_EQ(f->buttons[0].reply, "YES");
    EXPECT_EQ(f->buttons[0].width, 7);
    EXPECT_EQ(f->buttons[0].keys, (std::vector<std::string>{"Y", "y"}));
    EXPECT_EQ(f->buttons[1].reply, "1");
    EXPECT_TRUE(f->buttons[1].hotspot);
    ASSERT_EQ(f->exits.size(), 2u);
    EXPECT_EQ(f->exits[1].action, 'P');
}

TEST(form_source, faults_name_their_line) {
    struct fault {
        const char* source;
        const char* line;
    };
    // An empty source has no line to name, so its message must mention size instead. Several
    // entries miss by one: four letters from column 38 end in column 41 of 40, a box of 9 rows
    // meets a form of 8, and 256 is just past a byte.
    const fault faults[] = {
        {"", "size"},
        {"fill 31\n", "line 1"},
        {"size 8 40\nsize 8 40\n", "line 2"},
        {"size 26 40\n", "line 1"},
        {"size 8 40\nfill 256\n", "line 2"},
        {"size 8 40\nbox 1 1 9 40 31 double\n", "line 2"},
        {"size 8 40\nbox 1 1 8 40 31 dotted\n", "line 2"},
        {"size 8 40\ntext 1 38 31 \"long\"\n", "line 2"},
        {"size 8 40\ntext 1 1 31 \"open\n", "line 2"},
        {"size 8 40\nfield A 1 1 41 31\n", "line 2"},
        {"size 8 40\narray A 1 1 5 9 31\n", "line 2"},
        {"size 8 40\narray A 1 1 5 9 31 across=5\n", "line 2"},
        {"size 8 40\narray A 1 1 5 9 31 across=2147483647\n", "line 2"}, // no overflow
        {"size 8 40\narray A 1 1 5 200 31 across=1000000000\n", "line 2"},
        {"size 8 40\nfield A 1 1 5 31 bogus\n", "line 2"},
        {"size 8 40\nfield A 1 1 5 31 mask\n", "line 2"},
        {"size 8 40\nfield A 1 1 5 31 track\n", "line 2"},
        {"size 8 40\nbutton YES 1 1 31\n", "line 2"},
        {"size 8 40\nbutton YES 1 38 31 \"Long\"\n", "line 2"},
        {"size 8 40\nbutton YES 1 1 31 \"Y\" key=NOPE\n", "line 2"},
        {"size 8 40\nhotspot H 1 1 9 1\n", "line 2"},
        {"size 8 40\nexit ESC=Q\n", "line 2"},
        {"size 8 40\nexit XYZ=A\n", "line 2"},
        {"size 8 40\nwhatever 1\n", "line 2"},
        {"size 8 40\nstops columns\n", "line 2"},
    };
    for (const auto& f : faults) {
        std::string error;
        EXPECT_FALSE(parse_form(f.source, error)) << f.source;
        EXPECT_NE(error.find(f.line), std::string::npos) << f.source << " -> " << error;
    }
}

TEST(picture_source, cell_art_with_legend_and_clear_cells) {
    std::string error;
    // Cells are stored row by row, so cell 3 is the first of the second row. The colour rows AB.
    // and BBA give cell 1 the 0x70 of B, mark cell 2 as clear and give cell 5 the 30 of A.
    auto p = parse_picture("picture 2 3\nlegend A=30 B=0x70 .=clear\nchars\nab\ncde\ncolors\nAB.\nBBA\n", error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->height, 2);
    EXPECT_EQ(p->cells[0].character, 'a');
    EXPECT_EQ(p->cells[2].character, ' '); // a short chars line is padded
    EXPECT_EQ(p->cells[1].attribute, 0x70);
    EXPECT_TRUE(p->clear[2]);
    EXPECT_FALSE(p->clear[3]);
    EXPECT_EQ(p->cells[5].attribute, 30);
}

TEST(picture_source, faults) {
    // A short chars line is padded, but a colors line must give each cell a letter the legend
    // knows: AA is too short for 3 cells, and AAB uses an undefined B. Colours come from attr or
    // from a legend; having both is a fault, and so is having neither.
    const char* faults[] = {
        "",
        "picture 0 3\nattr 7\nchars\nabc\n",
        "picture 1 3\nattr 7\n",
        "picture 1 3\nattr 7\nchars\nabcd\n",
        "picture 2 3\nattr 7\nchars\nabc\n",
        "picture 1 3\nlegend A=7\nchars\nabc\ncolors\nAAB\n",
        "picture 1 3\nlegend A=7\nchars\nabc\ncolors\nAA\n",
        "picture 1 3\nchars\nabc\n",
        "picture 1 3\nlegend A=7\nattr 7\nchars\nabc\ncolors\nAAA\n",
        "picture 1 3\nattr 300\nchars\nabc\n",
        "\x89PNG\r\n\x1a\ngarbage",
    };
    for (const char* f : faults) {
        std::string error;
        EXPECT_FALSE(parse_picture(f, error)) << f;
        EXPECT_FALSE(error.empty());
    }
}

TEST(library, round_trip_and_lookup_ignoring_case) {
    library a;
    a.add("Mess_Win.AID", "size 1 1\n");
    // The zero byte and the newline in the contents show that a member is delimited by its byte
    // count, not by a line end or a terminator.
    a.add("X.IMG", std::string("\0\n\x01", 3));
    library b;
    ASSERT_TRUE(b.parse(a.serialize()));
    EXPECT_EQ(b.member("mess_win.aid"), "size 1 1\n");
    EXPECT_EQ(b.member("x.img"), std::string("\0\n\x01", 3));
    EXPECT_FALSE(b.member("Y.IMG"));
    // In turn: no header, another format number, fewer bytes than the stated 5, a size that is no
    // number, a byte left over after the stated 2, and a size too large for 64 bits.
    const char* broken[] = {"", "TQLBR 2\n", "TQLBR 1\nA 5\nab\n", "TQLBR 1\nA x\n", "TQLBR 1\nA 2\nabc",
                            "TQLBR 1\nA 99999999999999999999\n"};
    for (const char* bytes : broken) EXPECT_FALSE(b.parse(bytes)) << bytes;
}

TEST(cp437, utf8_round_trip_and_refusals) {
    std::string all;
    for (int i = 32; i < 256; ++i) all += static_cast<char>(i);
    auto back = utf8_to_cp437(cp437_to_utf8(all));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);
    EXPECT_EQ(utf8_to_cp437("\xe2\x95\x94\xe2\x96\x91"), "\xC9\xB0"); // box corner, light shade
    EXPECT_FALSE(utf8_to_cp437("\xe2\x82\xac")); // euro sign: not in code page 437
    EXPECT_FALSE(utf8_to_cp437("\xc3"));         // cut sequence
    // The text has one character of each UTF-8 length, from 1 to 4 bytes.
    EXPECT_EQ(utf8_code_points("a\xc3\xa9\xe2\x95\x94\xf0\x9f\x98\x80"), std::u32string(U"a\u00e9\u2554\U0001F600"));
    // In turn: a lone continuation byte, a cut three-byte sequence, a lead byte followed by a
    // letter, a byte UTF-8 never uses, and a cut four-byte sequence. The third literal is split
    // because \xc3a would be read as a single hex escape.
    for (const char* broken : {"\x80", "a\xe2\x95", "\xc3" "a", "\xff", "\xf0\x9f\x98"})
        EXPECT_FALSE(utf8_code_points(broken)) << broken;
}

TEST(keys, dos_codes) {
    struct row {
        const char* name;
        std::string code;
    };
    // A key without a character is two bytes, a zero and its scan code: FK9 is 67 and FK0, the F10
    // key, is 68. Braces build these strings byte by byte, since a plain literal would end at the
    // zero. CTRL-Y is 0x19, or 25, the letter's place in the alphabet.
    const row rows[] = {
        {"RET", "\r"},        {"ESC", "\x1b"},          {"BKS", "\b"},          {"TAB", "\t"},
        {"a", "a"},           {"FK9", {'\0', 67}},      {"FK0", {'\0', 68}},    {"END", {'\0', 79}},
        {"alt-c", {'\0', 46}}, {"ALT-O", {'\0', 24}},   {"ALT-Q", {'\0', 16}},  {"ALT-H", {'\0', 35}},
        {"UPA", {'\0', 72}},  {"DNA", {'\0', 80}},      {"LEA", {'\0', 75}},    {"RIA", {'\0', 77}},
        {"DEL", {'\0', 83}},  {"INS", {'\0', 82}},      {"CTRL-Y", "\x19"},     {"space", " "},
    };
    for (const auto& r : rows) {
        auto k = key_from_name(r.name);
        ASSERT_TRUE(k) << r.name;
        EXPECT_EQ(dos_code(*k), r.code) << r.name;
    }
    EXPECT_FALSE(key_from_name("NOPE"));
    EXPECT_TRUE(is_action_key("FK0"));
    EXPECT_FALSE(is_action_key("BKS"));
}

} // namespace
} // namespace tq::screen
