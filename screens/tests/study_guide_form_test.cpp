// The packed form of the study guide editor: its panel fields and buttons, the areas the
// editor takes clicks on (in pixels of the EGA screen) covered by what they do, and the
// text window kept free of the screen manager's fields.
#include <gtest/gtest.h>

#include <string>

#include "screens/tests/packed_forms.h"

namespace tq::screen {
namespace {

bool covers(const form_button& b, int row, int column) {
    return row >= b.row && row < b.row + b.height && column >= b.column && column < b.column + b.width;
}

bool covers(const form_field& f, int row, int column) {
    return row >= f.row && row < f.row + f.count && column >= f.column && column < f.column + f.width;
}

TEST(study_guide_form, has_the_panel_the_editor_uses) {
    for (const char* lib_name : {"TQDE.LBR", "TQDC.LBR"}) {
        SCOPED_TRACE(lib_name);
        const form f = packed(lib_name).get_form("STUDGUID.AID");
        EXPECT_EQ(f.height, 25);
        EXPECT_EQ(f.width, 80);
        const form_field* pix = field_named(f, "PIX");
        ASSERT_TRUE(pix);
        EXPECT_EQ(pix->count, 10);
        EXPECT_GE(pix->width, 14); // a base name of up to 14 characters
        EXPECT_EQ(pix->mode, field_mode::show);
        const form_field* vision = field_named(f, "vision");
        ASSERT_TRUE(vision);
        EXPECT_EQ(vision->mode, field_mode::select);
        for (const char* reply : {"ADD", "REM", "HLP", "QUT", "EDI", "WIN"})
            EXPECT_TRUE(button_replying(f, reply)) << reply;
        // The preview of a 6 x 18 picture at 18,2 covers none of the lists.
        for (int r = 18; r < 18 + 6; ++r)
            for (int c = 2; c < 2 + 18; ++c) EXPECT_FALSE(covers(*vision, r, c) || covers(*pix, r, c));
    }
}

TEST(study_guide_form, click_areas_lie_over_what_they_do) {
    const form f = packed("TQDE.LBR").get_form("STUDGUID.AID");
    const form_field* vision = field_named(f, "vision");
    ASSERT_TRUE(vision);
    struct click_area {
        int x1, y1, x2, y2;
        const char* reply; // the button under it; none for the panel's list
    };
    const click_area areas[] = {{8, 14, 40, 27, "HLP"}, {329, 309, 399, 335, "QUT"},
                                {197, 245, 307, 328, nullptr}};
    for (const click_area& a : areas) {
        int cells = 0;
        // A click on a cell of the terminal lands in the middle of it.
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column) {
                const int x = (column - 1) * 8 + 4, y = (row - 1) * 14 + 7;
                if (x < a.x1 || x > a.x2 || y < a.y1 || y > a.y2) continue;
                ++cells;
                bool under = false;
                if (a.reply) {
                    for (const form_button& b : f.buttons) under |= b.reply == a.reply && covers(b, row, column);
                } else {
                    under = covers(*vision, row, column);
                }
                EXPECT_TRUE(under) << (a.reply ? a.reply : "vision") << " at " << row << "," << column;
            }
        EXPECT_GT(cells, 0);
    }
}

TEST(study_guide_form, the_text_window_holds_no_field_and_only_the_way_back_to_it) {
    const form f = packed("TQDE.LBR").get_form("STUDGUID.AID");
    for (int row = 4; row <= 15; ++row)
        for (int column = 3; column <= 78; ++column) {
            for (const form_field& x : f.fields) EXPECT_FALSE(covers(x, row, column)) << x.name;
            for (const form_button& b : f.buttons)
                if (covers(b, row, column)) {
                    EXPECT_EQ(b.reply, "WIN") << row << "," << column;
                }
        }
}

} // namespace
} // namespace tq::screen
