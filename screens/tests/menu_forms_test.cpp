// The packed forms and pictures of the student program's menus, password box and study
// viewer: each fits where the programs put it, what is merged stays inside its window, the
// saved areas of the study viewer cover its panes, and each form has the fields and buttons
// the code reads and acts on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/tests/packed_forms.h"

namespace tq::screen {
namespace {

struct merged_at {
    const char* name;
    int row, column;
};

struct window_at {
    const char* window;
    int row, column;
    std::vector<merged_at> merged; // forms and pictures merged into it
};

const std::vector<window_at> windows = {
    {"MAINSCR.AID", 1, 1,
     {{"USERMENU.AID", 3, 42}, {"MANMENU.AID", 3, 42}, {"BUTT2.IMG", 16, 50},
      {"LESS_MEN.AID", 3, 42}}},
    {"PASSBOX.AID", 10, 26, {{"PASSBOX.IMG", 10, 26}}},
    {"STUDY.AID", 1, 1, {{"STUDYSCR.AID", 3, 1}, {"QUESSCR.AID", 14, 25}}},
    {"QUESSCR.AID", 14, 25, {}},
    {"MAG_PIC.AID", 1, 1, {{"MAG_PICB.AID", 1, 2}}},
};

area_at area_of(const packed& lib, const merged_at& m) {
    if (std::string_view(m.name).ends_with(".AID")) {
        const form f = lib.get_form(m.name);
        return {m.row, m.column, f.height, f.width};
    }
    const picture p = lib.get_picture(m.name);
    return {m.row, m.column, p.rows_at(14), p.columns_at()};
}

TEST(menu_forms, fit_the_screen_and_keep_what_is_merged_inside_their_window) {
    for (const char* lib_name : {"TQDE.LBR", "TQDC.LBR"}) {
        const packed lib(lib_name);
        for (const window_at& w : windows) {
            SCOPED_TRACE(std::string(lib_name) + " " + w.window);
            const area_at window = area_of(lib, {w.window, w.row, w.column});
            EXPECT_TRUE(window.inside(whole_screen));
            for (const merged_at& m : w.merged)
                EXPECT_TRUE(area_of(lib, m).inside(window)) << m.name;
        }
    }
}

TEST(menu_forms, the_badge_of_the_supervisor_menu_leaves_its_buttons_free) {
    const packed lib("TQDE.LBR");
    const form menu = lib.get_form("MANMENU.AID");
    const area_at badge = area_of(lib, {"BUTT2.IMG", 16, 50});
    for (const form_button& b : menu.buttons)
        EXPECT_LT(3 + b.row - 1, badge.row) << b.reply; // every button row above the badge
}

TEST(menu_forms, the_saved_areas_of_the_study_viewer_hold_its_panes_and_picture) {
    const packed lib("TQDE.LBR");
    // "SAVE,14,25,24,80", "SAVE,3,1,16,80" and "SAVE,17,1,24,24"
    const area_at question_save{14, 25, 11, 56}, study_save{3, 1, 14, 80},
        picture_save{17, 1, 8, 24};
    EXPECT_TRUE(area_of(lib, {"QUESSCR.AID", 14, 25}).inside(question_save));
    EXPECT_TRUE(area_of(lib, {"STUDYSCR.AID", 3, 1}).inside(study_save));
    // study pictures are merged at 18,2; the lesson's pictures are 6 rows of 18 columns
    EXPECT_TRUE((area_at{18, 2, 6, 18}.inside(picture_save)));
}

TEST(menu_forms, menus_have_a_button_for_every_reply_the_code_acts_on) {
    struct menu {
        const char* name;
        std::vector<const char*> replies;
    };
    const std::vector<menu> menus = {
        {"USERMENU.AID", {"USE", "SCR", "HLP", "UEX"}},
        {"MANMENU.AID", {"USE", "SCR", "UTL", "HLP", "UEX"}},
        {"LESS_MEN.AID", {"STM", "PRT", "TAT", "SEL", "HLP", "EXT"}},
        {"STUDY.AID", {"WIN", "MAG", "HLP", "ESC"}},
        {"MAG_PICB.AID", {"MAG"}},
    };
    const packed lib("TQDE.LBR");
    for (const menu& m : menus) {
        SCOPED_TRACE(m.name);
        const form f = lib.get_form(m.name);
        for (const char* r : m.replies) EXPECT_TRUE(button_replying(f, r)) << r;
        if (const form_button* help = button_replying(f, "HLP")) {
            EXPECT_TRUE(has_key(*help, "FK1"));
        }
    }
    EXPECT_FALSE(button_replying(lib.get_form("USERMENU.AID"), "UTL"));
    EXPECT_TRUE(escape_ends_input(lib.get_form("MAG_PIC.AID")));
}

TEST(menu_forms, the_password_box_masks_its_field_and_has_ok_and_cancel) {
    const form f = packed("TQDE.LBR").get_form("PASSBOX.AID");
    const form_field* pass = field_named(f, "PASS");
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->mode, field_mode::input);
    EXPECT_TRUE(pass->mask);
    EXPECT_GE(pass->width, 30); // the longest password that can be set
    EXPECT_TRUE(button_replying(f, "AOK"));
    EXPECT_TRUE(button_replying(f, "ESC"));
}

TEST(menu_forms, study_panes_have_rows_wide_enough_and_scroll_bars) {
    struct pane {
        const char* name;
        int width; // the longest row the viewer shows
    };
    const packed lib("TQDE.LBR");
    for (const pane& p : {pane{"STUDYSCR.AID", 76}, pane{"QUESSCR.AID", 52}}) {
        SCOPED_TRACE(p.name);
        const form f = lib.get_form(p.name);
        const form_field* rows = field_named(f, "vision");
        ASSERT_TRUE(rows);
        EXPECT_TRUE(rows->array);
        EXPECT_EQ(rows->mode, field_mode::select);
        EXPECT_GE(rows->width, p.width);
        const form_field* track = field_named(f, "ASC");
        ASSERT_TRUE(track);
        EXPECT_TRUE(track->array && track->track);
        EXPECT_TRUE(button_replying(f, "*U*"));
        EXPECT_TRUE(button_replying(f, "*D*"));
    }
    const form questions = lib.get_form("QUESSCR.AID");
    const form_field* description = field_named(questions, "LESS_PRMPT");
    ASSERT_TRUE(description);
    EXPECT_TRUE(description->array);
    EXPECT_GE(description->count, 2);
    EXPECT_GE(description->width, 52); // the description is wrapped at 52
}

} // namespace
} // namespace tq::screen
