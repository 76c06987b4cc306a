// The packed forms of the score viewer: the totals panel has the fields the viewer fills and
// its print button, and the cover merged over the carried-over subject list gives the list
// of scores its rows, markers, arrows and track exactly where and as the list area has them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "screens/tests/packed_forms.h"

namespace tq::screen {
namespace {

TEST(score_forms, the_totals_panel_has_the_fields_the_viewer_fills) {
    packed lib("TQDE.LBR");
    const form f = lib.get_form("SEESCOR.AID");
    EXPECT_TRUE((area_at{3, 1, f.height, f.width}.inside(area_at{3, 1, 23, 40})))
        << "over the logo panel of the main screen and the left of its key line only";
    for (const char* name : {"NAME", "SUBJECT", "AVE_SCORE", "BONUS$", "LES_COMP", "TOT_LESS",
                             "PER_COMP", "PUZ_SOL"})
        EXPECT_TRUE(field_named(f, name)) << name;
    EXPECT_TRUE(button_replying(f, "PRT"));
}

TEST(score_forms, the_cover_rebuilds_the_list_area_in_its_places) {
    for (const char* lib_name : {"TQDE.LBR", "TQDC.LBR"}) {
        SCOPED_TRACE(lib_name);
        packed lib(lib_name);
        const form list = lib.get_form("SCR_TIT.AID");  // at 3,42 when the subject is chosen
        const form cover = lib.get_form("MERCOV.AID"); // at 4,42 over the carried-over cells
        for (const char* name : {"top", "vision", "ASC", "bottom"}) {
            SCOPED_TRACE(name);
            const form_field* a = field_named(list, name);
            const form_field* b = field_named(cover, name);
            ASSERT_TRUE(a && b);
            // Screen row, column, shape, colour and kind.
            auto shown = [](const form_field& x, int form_row) {
                return std::make_tuple(form_row + x.row, x.column, x.width, x.count,
                                       x.attribute, x.mode, x.track, x.value);
            };
            EXPECT_EQ(shown(*a, 3 - 1), shown(*b, 4 - 1));
        }
        for (const char* reply : {"*U*", "*D*"}) {
            SCOPED_TRACE(reply);
            const form_button* a = button_replying(list, reply);
            const form_button* b = button_replying(cover, reply);
            ASSERT_TRUE(a && b);
            auto shown = [](const form_button& x, int form_row) {
                return std::make_tuple(form_row + x.row, x.column, x.attribute, x.label);
            };
            EXPECT_EQ(shown(*a, 3 - 1), shown(*b, 4 - 1));
        }
    }
}

} // namespace
} // namespace tq::screen
