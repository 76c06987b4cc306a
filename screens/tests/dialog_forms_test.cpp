// The packed forms and pictures of the dialogs, the list picker and the help viewer: each
// fits the screen at every place the programs put it, each picture stays inside the window
// it is merged into (so that "CLOSE" restores it), and each form has the fields and buttons
// the code reads and acts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "screens/tests/packed_forms.h"

namespace tq::screen {
namespace {

// Each window and what is merged into it, at the places the programs use.
struct placement {
    const char* window;
    int row, column;
    std::vector<const char*> merged; // pictures merged at the same place
};

const std::vector<placement> placements = {
    {"MESS_WIN.AID", 10, 20, {"MESS_WIN.IMG", "DESP.IMG"}},
    {"YNC.AID", 7, 20, {"YNC.IMG", "DESP.IMG"}},
    {"CHANGED.AID", 5, 16, {"CHANGED.IMG", "DESP.IMG"}},
    {"MESSAGE.AID", 10, 20, {"DESP.IMG"}},
    {"MESSPICT.AID", 5, 20, {}},
    {"INPBOX.AID", 10, 26, {"INPBOX.IMG"}},
    {"HELP_SCR.AID", 4, 8, {"HELP_SCR.IMG"}},
    {"SCR_TIT.AID", 3, 42, {"SELSUB.IMG", "SELLES.IMG"}},
    {"BUTT1.AID", 20, 50, {}},
    {"BUTT2.AID", 20, 50, {}},
    {"BUTT3.AID", 20, 50, {}},
};

TEST(dialog_forms, fit_the_screen_and_keep_merged_pictures_inside_their_window) {
    for (const char* lib_name : {"TQDE.LBR", "TQDC.LBR"}) {
        packed lib(lib_name);
        for (const auto& p : placements) {
            SCOPED_TRACE(std::string(lib_name) + " " + p.window);
            const form f = lib.get_form(p.window);
            const area_at window{p.row, p.column, f.height, f.width};
            EXPECT_TRUE(window.inside(whole_screen));
            for (const char* name : p.merged) {
                const picture pic = lib.get_picture(name);
                EXPECT_TRUE((area_at{p.row, p.column, pic.rows_at(14), pic.columns_at()}.inside(window)))
                    << name;
            }
        }
    }
}

TEST(dialog_forms, picture_question_frames_a_screen_picture_inside_the_box) {
    // "MERGE,%s,10,30" of a lesson picture of 6 rows and 18 columns
    const form f = packed("TQDE.LBR").get_form("MESSPICT.AID");
    EXPECT_TRUE((area_at{10, 30, 6, 18}.inside(area_at{5, 20, f.height, f.width})));
}

TEST(dialog_forms, message_boxes_have_their_title_lines_and_answers) {
    struct box {
        const char* name;
        std::vector<const char*> replies;
        int lines;
        int line_width;
        bool escape;
    };
    const std::vector<box> boxes = {
        {"MESS_WIN.AID", {"YES", "NO8"}, 3, 39, true},
        {"YNC.AID", {"YES", "NO8", "CAN"}, 3, 39, true},
        {"CHANGED.AID", {"KEE", "OVR", "NEW"}, 3, 39, true},
        {"MESSAGE.AID", {"AOK"}, 3, 39, false},
        {"MESSPICT.AID", {"YES", "NO8"}, 1, 38, true},
    };
    packed lib("TQDE.LBR");
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        const form f = lib.get_form(b.name);
        ASSERT_TRUE(field_named(f, "TITLE"));
        const form_field* message = field_named(f, "MESSAGE");
        ASSERT_TRUE(message);
        EXPECT_TRUE(message->array);
        // Wrapped at 38 columns, a line holds up to 39 characters (a text of 39 is not
        // broken); the picture question's narrower box has fixed, shorter texts.
        EXPECT_GE(message->width, b.line_width);
        EXPECT_GE(message->count, b.lines);
        for (const char* r : b.replies) EXPECT_TRUE(button_replying(f, r)) << r;
        // the message box closes only on OK: Esc must not be made to look like an answer
        EXPECT_EQ(escape_ends_input(f), b.escape);
        EXPECT_EQ(f.buttons.size(), b.replies.size());
    }
}

TEST(dialog_forms, name_box_has_its_field_prompt_and_buttons) {
    const form f = packed("TQDE.LBR").get_form("INPBOX.AID");
    const form_field* name = field_named(f, "INP25");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->mode, field_mode::input);
    EXPECT_GE(name->width, 30);
    const form_field* prompt = field_named(f, "MESS");
    ASSERT_TRUE(prompt);
    EXPECT_GE(prompt->width, 15);
    EXPECT_GE(prompt->count, 3);
    EXPECT_TRUE(button_replying(f, "AOK"));
    EXPECT_TRUE(button_replying(f, "ESC"));
    // Titled "NAME" until a program that asks for something else fills the title.
    const form_field* title = field_named(f, "TITLE");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->value, "NAME");
    EXPECT_GE(title->width, 41); // "FILE PREFIX FOR " and a subject's name of 25
}

TEST(dialog_forms, list_areas_have_rows_markers_arrows_and_track) {
    packed lib("TQDE.LBR");
    for (const char* name : {"SCR_TIT.AID", "HELP_SCR.AID"}) {
        SCOPED_TRACE(name);
        const form f = lib.get_form(name);
        const form_field* rows = field_named(f, "vision");
        ASSERT_TRUE(rows);
        EXPECT_TRUE(rows->array);
        EXPECT_EQ(rows->mode, field_mode::select);
        const form_field* track = field_named(f, "ASC");
        ASSERT_TRUE(track);
        EXPECT_TRUE(track->array && track->track);
        EXPECT_GE(track->count, 2);
        EXPECT_TRUE(button_replying(f, "*U*"));
        EXPECT_TRUE(button_replying(f, "*D*"));
        const form_field* top = field_named(f, "top");
        const form_field* bottom = field_named(f, "bottom");
        ASSERT_TRUE(top && bottom);
        EXPECT_FALSE(top->array || bottom->array);
        // the dotted line is one longer than the bottom text and must cover both lines
        EXPECT_GE(bottom->value.size() + 1, static_cast<std::size_t>(top->width));
        EXPECT_GE(bottom->value.size() + 1, static_cast<std::size_t>(bottom->width));
    }
    EXPECT_TRUE(field_named(lib.get_form("SCR_TIT.AID"), "SCRTIT"));
}

TEST(dialog_forms, button_bars_pick_help_on_f1_and_go_back) {
    packed lib("TQDE.LBR");
    for (const char* name : {"BUTT1.AID", "BUTT2.AID", "BUTT3.AID"}) {
        SCOPED_TRACE(name);
        const form f = lib.get_form(name);
        EXPECT_TRUE(button_replying(f, "RET"));
        EXPECT_TRUE(button_replying(f, "BAK"));
        const form_button* help = button_replying(f, "HLP");
        ASSERT_TRUE(help);
        EXPECT_NE(std::find(help->keys.begin(), help->keys.end(), "FK1"), help->keys.end());
    }
}

} // namespace
} // namespace tq::screen
