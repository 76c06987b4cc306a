// The puzzle game's forms and pictures drawn by the screen model from the packed libraries:
// the solve box over the slot machine, and the underlines of the phrase board.
#include <gtest/gtest.h>

#include <string>

#include "screen/model/pixels.h"
#include "screen/model/screen_model.h"
#include "screens/tests/packed_forms.h"

namespace tq::screen {
namespace {

// The game screen as the program builds it, on the display of the library.
struct game_screen {
    screen_model screen;
    explicit game_screen(const char* lib_name) {
        screen.set_library_directory(TQ_LIBRARY_DIR);
        screen.set_video_mode(std::string_view(lib_name) == "TQDC.LBR" ? 6 : 16);
        EXPECT_TRUE(screen.load_library(lib_name));
        EXPECT_TRUE(screen.open("TSTGAME.AID", 1, 1));
        EXPECT_TRUE(screen.merge("SLOT.IMG", 9, 43));
        EXPECT_TRUE(screen.merge("SOUNDON.IMG", 16, 69));
    }
    unsigned char character(int row, int column) const {
        return screen.cell_shown(row, column).character;
    }
};

TEST(game_forms, the_solve_box_hides_the_machine_beside_it) {
    for (const char* lib_name : {"TQDE.LBR", "TQDC.LBR"}) {
        game_screen game(lib_name);
        ASSERT_TRUE(game.screen.open("SOLVEIT.AID", 10, 3));
        const form box = packed(lib_name).get_form("SOLVEIT.AID");
        ASSERT_EQ(3 + box.width, 79) << "the box ends one column inside the game's frame";
        // Between the game's frame (columns 1 and 80) and the box only blank cells remain.
        for (int row = 10; row < 10 + box.height; ++row)
            for (int column : {2, 79})
                EXPECT_EQ(game.character(row, column), ' ')
                    << lib_name << " row " << row << " column " << column;
    }
}

TEST(game_forms, letter_underlines_side_by_side_stay_apart) {
    for (const char* lib_name : {"TQDE.LBR", "TQDC.LBR"}) {
        game_screen game(lib_name);
        // Two hidden letters next to each other in the first row of the board.
        ASSERT_TRUE(game.screen.merge("LINE.IMG", 5, 22));
        ASSERT_TRUE(game.screen.merge("LINE.IMG", 5, 23));
        const auto left = render_cell(game.screen, 5, 22);
        const auto right = render_cell(game.screen, 5, 23);
        const auto background = render_cell(game.screen, 5, 40); // an empty board cell
        const int height = static_cast<int>(left.size()) / 8;
        // Pixel columns 0-15 across both cells: lit where any row differs from the board.
        auto lit = [&](int x) {
            const auto& cell = x < 8 ? left : right;
            for (int y = 0; y < height; ++y)
                if (cell[std::size_t(y * 8 + x % 8)] != background[std::size_t(y * 8 + x % 8)])
                    return true;
            return false;
        };
        EXPECT_TRUE(lit(3) && lit(11)) << lib_name << ": each underline is drawn";
        bool gap = false;
        for (int x = 4; x < 11; ++x) gap = gap || !lit(x);
        EXPECT_TRUE(gap) << lib_name << ": the two underlines run into one line";
    }
}

} // namespace
} // namespace tq::screen
