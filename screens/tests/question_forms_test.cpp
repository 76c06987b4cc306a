// The question screen's text rows: a question is wrapped at 64 columns into "QUES_1" and
// "QUES_2", and a text of 65 characters stays one line, so each row must hold 65.
#include <gtest/gtest.h>

#include "screens/tests/packed_forms.h"

namespace tq::screen {
namespace {

TEST(question_forms, question_rows_hold_every_line_the_wrap_can_give) {
    for (const char* name : {"TQDE.LBR", "TQDC.LBR"}) {
        SCOPED_TRACE(name);
        const packed lib(name);
        const form screen = lib.get_form("NEW_LESS.AID");
        for (const char* row : {"QUES_1", "QUES_2"}) {
            const form_field* field = field_named(screen, row);
            ASSERT_TRUE(field) << row;
            EXPECT_GE(field->width, 65) << row;
            EXPECT_LE(field->column + field->width - 1, screen.width) << row;
        }
    }
}

} // namespace
} // namespace tq::screen
