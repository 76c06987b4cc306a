// The puzzle game against the fake screen manager: purse, pulls, pays, picks, solving, the
// end of the game and the saved puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/run_state.h"
#include "learn/puzzle_game.h"
#include "learn/puzzle_state.h"
#include "learn/tests/command_checks.h"
#include "platform/console.h"
#include "tests/support/faulty_files.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using testing::commands_between;
using testing::count_starting;
using testing::sent_in_order;

// Plays whole puzzle games against scripted replies and checks the commands sent, the logged waits
// and tones, the amount returned and the saved file. A test first queues its replies in the order
// the game will read them: the answer to a saved puzzle if there is one, the underline
// coordinates, the turns, and the button that closes the last window. One call then runs the game
// to its end, so nothing can be added midway. Purses count in units of 50 dollars: a won game
// returns the purse in dollars, a lost one 0.
class puzzle_game_test : public ::testing::Test {
protected:
    testing::test_machine m;

    void SetUp() override { m.write_file("TSTmys.dat", "@Fruit\nBANANA\n"); }
    // A reply left over means the game stopped asking earlier than the script expected, for
    // instance because it ignored a turn or ended too soon. Only the fixture's own machine is
    // covered, not one that a test creates for itself.
    void TearDown() override { EXPECT_EQ(m.screen.unread(), 0u) << "replies left unread"; }

    // Replies to "SCREEN,COORD" while the underlines of this many letters are placed.
    void place_underlines(int letters) {
        // The count is of letters, not of phrase length, because a space asks for no coordinates.
        // The game draws each line one row below the reply: "5,23" leads to "MERGE,LINE.IMG,6,23".
        for (int i = 0; i < letters; ++i) m.screen.reply("5," + std::to_string(23 + i));
    }
    // A pull whose reels stop on these symbols.
    void pull(std::string_view a, std::string_view b, std::string_view c) {
        // The symbols answer the SCREEN,RECOVER command that the game sends as each reel stops.
        // The script therefore decides what a pull yields, whatever symbols the spin has
        // displayed. An empty purse turns no reel, so there a bare PUL must be queued instead.
        m.screen.replies({"PUL", a, b, c});
    }
    // AOK closes the END OF GAME window that quitting brings up; without it the game would ask for
    // a reply that is not there.
    void quit() { m.screen.replies({"QUT", "AOK"}); }
    // TST is the prefix of the puzzle file and of the screen, TSTmys.dat and TSTGAME.AID, while 5
    // becomes the ending of the saved puzzle, mys.5.
    int play(int score) { return play_puzzle_game("TST", score, 5); }
    const std::vector<std::string>& sent() const { return m.screen.commands(); }
    int count(std::string_view start) const { return count_starting(sent(), start); }
    // Both spellings count, since a new save is named mys.5 but a continued puzzle goes back into
    // the MYS.5 it came from. On a file system that tells case apart, one check alone would miss
    // the other file.
    bool saved() const { return m.has_file("mys.5") || m.has_file("MYS.5"); }
};

// The phrase "AB C" has four cells but three letters, so three coordinates are queued. Cell 3 is
// filled by displaying a space and gets no underline.
TEST_F(puzzle_game_test, builds_the_screen_and_places_the_underlines_once) {
    m.write_file("TSTmys.dat", "@Hi\nAB C\n");
    m.screen.replies({"5,23", "5,24", "5,26"});
    quit();
    EXPECT_EQ(play(70), 0);
    // Score 70 gives 8 units, hence $400 and eight dollar icons, from column 06 to column 55 in
    // steps of 7. The list includes both the opening and the closing command of the range, and the
    // comparison is exact, so an extra command or a changed order fails.
    const std::vector<std::string> expected = {
        "OPTION,EFFECT,INVISIBLE", "OPEN,TSTGAME.AID", "MERGE,SLOT.IMG,9,43",
        "MERGE,SOUNDON.IMG,16,69", "SCREEN,COORD,CHAR,1", "MERGE,LINE.IMG,6,23",
        "SCREEN,COORD,CHAR,2", "MERGE,LINE.IMG,6,24", "DISPLAY,CHAR,3= ",
        "SCREEN,COORD,CHAR,4", "MERGE,LINE.IMG,6,26", "DISPLAY,CLUE= Hi",
        "DISPLAY,DOLLARS=$400", "OPTION,EFFECT,VISIBLE", "MERGE,S_DOLL.IMG,19,06",
        "MERGE,S_DOLL.IMG,19,13", "MERGE,S_DOLL.IMG,19,20", "MERGE,S_DOLL.IMG,19,27",
        "MERGE,S_DOLL.IMG,19,34", "MERGE,S_DOLL.IMG,19,41", "MERGE,S_DOLL.IMG,19,48",
        "MERGE,S_DOLL.IMG,19,55", "EXIT,ESC=A,RET=V,UPA=U,DNA=D,TAB=N,BAT=P",
        "SCREEN,INPUT/CONTROL"};
    EXPECT_EQ(commands_between(sent(), "OPTION,EFFECT,INVISIBLE", "SCREEN,INPUT/CONTROL"),
              expected);
    EXPECT_EQ(count("SCREEN,COORD"), 3) << "underlines are placed only once";
    EXPECT_EQ(count("EXIT,"), 1);
    // Closing happens with the effect switched off and then on again; if the last command were
    // missing, later screens would be built unseen.
    EXPECT_TRUE(sent_in_order(sent(), {"DISPLAY,TITLE=END OF GAME", "OPTION,EFFECT,INVISIBLE",
                                       "CLOSE", "OPTION,EFFECT,VISIBLE"}));
    EXPECT_EQ(sent().back(), "OPTION,EFFECT,VISIBLE");
}

// A phrase of up to 36 characters stays in one row; a longer one is broken at a space, and the
// rest goes to the second row. The 39 characters of the first case split into three words of 10
// letters and one of 6. The last case has 33 letters and 3 spaces, which fill the 36 cells
// exactly.
TEST_F(puzzle_game_test, a_second_row_of_the_phrase_goes_to_char1) {
    struct row {
        std::string phrase;
        int first, second; // letters in CHAR and CHAR1
    };
    for (const row& r : {row{"ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEF", 30, 6},
                         // 37 characters: one row would not fit the 36 cells
                         row{"ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCD", 30, 4},
                         row{"ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABC", 33, 0}}) {
        // Each case needs its own machine, so that commands and replies of earlier cases do not
        // mix into its counts. The fixture's play helper names no machine and therefore works with
        // this one too.
        testing::test_machine fresh;
        fresh.write_file("TSTmys.dat", "@Long\n" + r.phrase + "\n");
        // One coordinate serves for all letters here, because the test counts the requests for
        // each row and does not look at where the lines go.
        for (int i = 0; i < r.first + r.second; ++i) fresh.screen.reply("5,23");
        fresh.screen.replies({"QUT", "AOK"});
        play(70);
        EXPECT_EQ(count_starting(fresh.screen.commands(), "SCREEN,COORD,CHAR,"), r.first);
        EXPECT_EQ(count_starting(fresh.screen.commands(), "SCREEN,COORD,CHAR1,"), r.second);
        EXPECT_EQ(fresh.screen.unread(), 0u) << r.phrase;
    }
}

// From 70 to 100, each ten points add 2 units to the 8 that 70 earns: 80 gives 10, 90 gives 12,
// 100 gives 14. The case of 75 shows that a score between the steps is not rounded down to 70 but
// gives an empty purse.
TEST_F(puzzle_game_test, the_purse_follows_the_score) {
    struct row {
        int score, units;
    };
    for (const row r : {row{70, 8}, row{80, 10}, row{90, 12}, row{100, 14}, row{60, 0},
                        row{75, 0}, row{0, 0}}) {
        testing::test_machine fresh;
        fresh.write_file("TSTmys.dat", "@Fruit\nBANANA\n");
        for (int i = 0; i < 6; ++i) fresh.screen.reply("5,23");
        fresh.screen.replies({"QUT", "AOK"});
        EXPECT_EQ(play_puzzle_game("TST", r.score, 5), 0) << r.score;
        EXPECT_EQ(count_starting(fresh.screen.commands(), "MERGE,S_DOLL.IMG,"), r.units)
            << r.score;
        EXPECT_TRUE(sent_in_order(fresh.screen.commands(),
                                  {"DISPLAY,DOLLARS=$" + std::to_string(r.units * 50)}))
            << r.score;
    }
    EXPECT_EQ(starting_purse(80), 10);
}

TEST_F(puzzle_game_test, the_spin_turns_each_reel_in_its_steps_without_waiting) {
    // The order of these values matters: the first is used up by drawing the puzzle, and the other
    // three make the reels start at A, B and $.
    m.random.values = {0, 0, 1000, 32767}; // the draw, then the first symbols of the reels
    place_underlines(6);
    pull("B", "C", "D");
    quit();
    play(70);
    // Reel 1 turns 50 steps, reel 2 100 and reel 3 150, together 300 symbols. The waits of 12 and
    // the tones of 20 checked below come to the same 300, one for each symbol shown.
    EXPECT_EQ(count("DISPLAY,SLOT1="), 50);
    EXPECT_EQ(count("DISPLAY,SLOT2="), 100);
    EXPECT_EQ(count("DISPLAY,SLOT3="), 150);
    EXPECT_TRUE(sent_in_order(sent(), {"OPEN,LEVERD.IMG,13,65", "CLOSE", "DISPLAY,SLOT1=A",
                                       "DISPLAY,SLOT2=B", "DISPLAY,SLOT3=$"}));

    // The order within the steps: a reel stops right after its last symbol.
    std::vector<std::string> expected;
    for (int step = 0; step < 150; ++step) {
        for (int reel = 1; reel <= 3; ++reel) {
            // A reel drops out after 50 steps times its number. Steps 0 to 49 show three symbols
            // each, 50 to 99 show two and 100 to 149 show one.
            if (step >= 50 * reel) continue;
            expected.push_back("DISPLAY,SLOT" + std::to_string(reel) + "=");
            // The last step of a reel is 49, 99 or 149. Its symbol is read back at once, before
            // the next reel is drawn in the same step.
            if (step == 50 * reel - 1) expected.push_back("SCREEN,RECOVER,SLOT" + std::to_string(reel));
        }
    }
    auto spin = commands_between(sent(), "CLOSE", "SCREEN,RECOVER,SLOT3");
    // The range starts with the CLOSE of the lever picture, which is not part of the spin.
    spin.erase(spin.begin());
    // The symbol is the last character of a display command. Cutting it off leaves only the order
    // of the reels to compare, so the random symbols do not matter.
    for (auto& c : spin)
        if (c.starts_with("DISPLAY,SLOT")) c.pop_back();
    EXPECT_EQ(spin, expected);

    EXPECT_EQ(std::count(m.log.begin(), m.log.end(), "wait 12"), 300);
    EXPECT_EQ(std::count(m.log.begin(), m.log.end(), "wait 200"), 1);
    EXPECT_EQ(std::count(m.log.begin(), m.log.end(), "tone 2000"), 3);
    EXPECT_EQ(std::count(m.log.begin(), m.log.end(), "tone 20"), 300);
}

// The stake is taken before the lever moves: 8 units become 7, and the eighth icon, at column 55,
// is covered. B occurs once in BANANA, so the pick pays one coin and brings the purse back to
// $400.
TEST_F(puzzle_game_test, a_pull_without_dollar_signs_costs_a_unit_and_allows_one_pick) {
    place_underlines(6);
    pull("B", "C", "D");
    m.screen.replies({"SL1", "B"});
    // No symbol is queued after SL2, because a refused pick does not read the reel again.
    m.screen.reply("SL2"); // a second pick before the next pull does nothing
    quit();
    EXPECT_EQ(play(70), 0);
    EXPECT_TRUE(sent_in_order(sent(), {"MERGE,SD_COV.IMG,19,55", "DISPLAY,DOLLARS=$350",
                                       "OPEN,LEVERD.IMG,13,65"}));
    EXPECT_EQ(count("MERGE,S_COINS.IMG,"), 1);
    EXPECT_TRUE(sent_in_order(sent(), {"SCREEN,RECOVER,SLOT1", "DISPLAY,CHAR,1=B",
                                       "MERGE,S_COINS.IMG,16,06", "DISPLAY,DOLLARS=$400"}));
    EXPECT_EQ(count("SCREEN,RECOVER,SLOT2"), 1) << "only the stop of reel 2 reads it";
}

// The pay is the square of the number of dollar signs. From 8 units the stake leaves 7, so the
// purses are 7, 8, 11 and 16 units, or $350, $400, $550 and $800.
TEST_F(puzzle_game_test, dollar_signs_pay_one_four_and_nine_units_as_coins) {
    // Coins pile up in columns of three, from row 16 up to row 10, and the next column starts 7 to
    // the right.
    const std::vector<std::string> coin_positions = {"16,06", "13,06", "10,06", "16,13", "13,13",
                                                     "10,13", "16,20", "13,20", "10,20"};
    struct row {
        std::string_view a, b, c;
        int coins;
        std::string amount;
    };
    for (const row& r : {row{"B", "C", "D", 0, "$350"}, row{"$", "C", "D", 1, "$400"},
                         row{"$", "C", "$", 4, "$550"}, row{"$", "$", "$", 9, "$800"}}) {
        testing::test_machine fresh;
        fresh.write_file("TSTmys.dat", "@Fruit\nBANANA\n");
        for (int i = 0; i < 6; ++i) fresh.screen.reply("5,23");
        fresh.screen.replies({"PUL", r.a, r.b, r.c, "QUT", "AOK"});
        play_puzzle_game("TST", 70, 5);
        std::vector<std::string> coins;
        for (const auto& c : fresh.screen.commands())
            if (c.starts_with("MERGE,S_COINS.IMG,")) coins.push_back(c.substr(18));
        // The comparison covers order as well as number: four coins must be the first three of the
        // left column and then the lowest of the next.
        EXPECT_EQ(coins, std::vector<std::string>(coin_positions.begin(),
                                                  coin_positions.begin() + r.coins))
            << r.coins;
        const auto& all = fresh.screen.commands();
        // The search runs from the end because the amount is shown several times in a game, first
        // the full purse and then the purse less the stake.
        const auto last_amount = std::find_if(all.rbegin(), all.rend(), [](const std::string& c) {
            return c.starts_with("DISPLAY,DOLLARS=");
        });
        EXPECT_EQ(*last_amount, "DISPLAY,DOLLARS=" + r.amount) << r.coins;
    }
}

TEST_F(puzzle_game_test, coins_become_dollar_icons_at_the_next_pull) {
    place_underlines(6);
    pull("$", "$", "C"); // 7 units as icons, 4 as coins
    pull("B", "C", "D");
    quit();
    // Coins are covered in the reverse of the order in which they were paid, the fourth one at
    // 16,13 first. The row of icons ends at column 69, so position 10 lies at the start of the
    // next row, 22,06. The purse goes from 8 - 1 + 4 = 11 to 10 units with the second stake, hence
    // $500.
    play(70);
    // Purse 11, dollar mark 7: icons for i = 7 to 10 at positions 6 to 9, coins covered from
    // the top; then the stake covers position 10.
    const std::vector<std::string> expected = {
        "MERGE,S_DOLL.IMG,19,48", "MERGE,SD_COV.IMG,16,13", "MERGE,S_DOLL.IMG,19,55",
        "MERGE,SD_COV.IMG,10,06", "MERGE,S_DOLL.IMG,19,62", "MERGE,SD_COV.IMG,13,06",
        "MERGE,S_DOLL.IMG,19,69", "MERGE,SD_COV.IMG,16,06", "MERGE,SD_COV.IMG,22,06",
        "DISPLAY,DOLLARS=$500"};
    // The search wants the commands as one unbroken run, which is stricter than a check that they
    // merely occur in this order.
    const auto start = std::search(sent().begin(), sent().end(), expected.begin(), expected.end());
    EXPECT_NE(start, sent().end()) << "conversion of the coins";
}

// BANANA holds A in cells 2, 4 and 6. The purse goes from 8 to 7 with the stake and to 10 with the
// three coins, which is $500.
TEST_F(puzzle_game_test, a_letter_hidden_three_times_pays_three_coins) {
    place_underlines(6);
    pull("A", "C", "D");
    m.screen.replies({"SL1", "A"});
    quit();
    play(70);
    EXPECT_TRUE(sent_in_order(sent(), {"SCREEN,RECOVER,SLOT1", "MERGE,S_COINS.IMG,16,06",
                                       "MERGE,S_COINS.IMG,13,06", "MERGE,S_COINS.IMG,10,06",
                                       "DISPLAY,DOLLARS=$500"}));
    EXPECT_EQ(count("MERGE,S_COINS.IMG,"), 3);
    for (std::string_view p : {"DISPLAY,CHAR,2=A", "DISPLAY,CHAR,4=A", "DISPLAY,CHAR,6=A"})
        EXPECT_GE(count(p), 1) << p;
}

// The first pick reads a dollar sign, leaves the amount at $400 and does not use up the pick of
// this pull. N can therefore still be picked, and its two cells add 2 units: 7 + 1 + 2 = 10.
TEST_F(puzzle_game_test, a_dollar_sign_picked_does_nothing_and_keeps_the_pick) {
    place_underlines(6);
    pull("$", "N", "D");
    m.screen.replies({"SL1", "$"});
    m.screen.replies({"SL2", "N"});
    quit();
    play(70);
    EXPECT_EQ(count("MERGE,S_COINS.IMG,"), 3); // one paid, two for the letter N
    EXPECT_TRUE(sent_in_order(sent(), {"MERGE,S_COINS.IMG,16,06", "DISPLAY,DOLLARS=$400",
                                       "SCREEN,RECOVER,SLOT1", "DISPLAY,DOLLARS=$400",
                                       "SCREEN,RECOVER,SLOT2", "MERGE,S_COINS.IMG,13,06",
                                       "MERGE,S_COINS.IMG,10,06", "DISPLAY,DOLLARS=$500"}));
}

// Units after each step: the stake leaves 7, the wrong Z leaves 6 and covers the seventh icon at
// column 48. The second stake leaves 5, its dollar sign pays a coin for 6, and the next wrong Z
// takes that coin, not an icon, for 5 units or $250.
TEST_F(puzzle_game_test, a_letter_not_hidden_costs_a_coin_or_a_dollar_icon) {
    place_underlines(6);
    pull("Z", "C", "D");
    m.screen.replies({"SL1", "Z"}); // no coins: the last dollar icon goes
    pull("$", "Z", "D");
    m.screen.replies({"SL2", "Z"}); // a coin goes
    quit();
    play(70);
    EXPECT_TRUE(sent_in_order(sent(), {"SCREEN,RECOVER,SLOT1", "MERGE,SD_COV.IMG,19,48",
                                       "DISPLAY,DOLLARS=$300", "MERGE,S_COINS.IMG,16,06",
                                       "SCREEN,RECOVER,SLOT2", "MERGE,SD_COV.IMG,16,06",
                                       "DISPLAY,DOLLARS=$250"}));
}

// Each pull costs one unit and pays nothing, so the eighth stake covers the first icon at column
// 06. That pull is still spun, and the game then ends by itself; only the window has to be closed.
TEST_F(puzzle_game_test, eight_pulls_empty_a_purse_of_eight) {
    place_underlines(6);
    for (int i = 0; i < 8; ++i) pull("B", "C", "D");
    m.screen.reply("AOK");
    EXPECT_EQ(play(70), 0);
    EXPECT_EQ(count("OPEN,LEVERD.IMG"), 8);
    EXPECT_EQ(count("DISPLAY,TITLE=END OF GAME"), 1);
    EXPECT_TRUE(sent_in_order(sent(), {"MERGE,SD_COV.IMG,19,06", "DISPLAY,DOLLARS=$0",
                                       "DISPLAY,TITLE=END OF GAME"}));
    ASSERT_TRUE(saved());
    // The saved line holds the clue with a space before it, the phrase, and a pattern with one ~
    // for each letter still hidden.
    EXPECT_TRUE(m.read_file("mys.5").starts_with(" Fruit,BANANA,~~~~~~"));
}

TEST_F(puzzle_game_test, a_purse_of_twenty_units_wins) {
    place_underlines(6);
    pull("$", "$", "$");
    m.screen.reply("AOK");
    // 14 units less the stake plus 9 make 22, past the limit of 20, and the whole purse is paid
    // out: 22 times 50 is 1100.
    EXPECT_EQ(play(100), 1100);
    EXPECT_EQ(count("DISPLAY,TITLE=END OF GAME"), 0);
    EXPECT_EQ(count("DISPLAY,TITLE=WINNER"), 1);
    EXPECT_EQ(count("DISPLAY,MESSAGE,1=You win by getting or exceeding"), 1);
    EXPECT_NE(std::find(m.log.begin(), m.log.end(), "tone 440"), m.log.end()) << "fanfare";
    EXPECT_FALSE(saved());
}

TEST_F(puzzle_game_test, twenty_units_win_and_nineteen_do_not) {
    struct row {
        int score;
        std::vector<std::vector<std::string_view>> pulls;
        int units; // in the purse after the pulls
        bool wins;
    };
    for (const row& r : {row{90, {{"$", "$", "$"}}, 20, true},                  // 12 - 1 + 9
                         row{70, {{"$", "$", "$"}, {"$", "$", "C"}}, 19, false}}) { // 8 + 8 + 3
        testing::test_machine fresh;
        fresh.write_file("TSTmys.dat", "@Fruit\nBANANA\n");
        for (int i = 0; i < 6; ++i) fresh.screen.reply("5,23");
        for (const auto& p : r.pulls) fresh.screen.replies({"PUL", p[0], p[1], p[2]});
        if (r.wins)
            fresh.screen.reply("AOK");
        else
            fresh.screen.replies({"QUT", "AOK"});
        // The purse of 19 units shows $950 on the screen but returns 0, because the player quits
        // without having won.
        EXPECT_EQ(play_puzzle_game("TST", r.score, 5), r.wins ? r.units * 50 : 0) << r.units;
        const auto& all = fresh.screen.commands();
        EXPECT_TRUE(sent_in_order(all, {"DISPLAY,DOLLARS=$" + std::to_string(r.units * 50)}))
            << r.units;
        EXPECT_EQ(count_starting(all, "DISPLAY,TITLE=WINNER"), r.wins ? 1 : 0) << r.units;
        EXPECT_EQ(fresh.screen.unread(), 0u) << r.units;
    }
}

TEST_F(puzzle_game_test, a_score_below_seventy_loses_at_the_first_turn) {
    place_underlines(6);
    // The reels never turn, so no symbols follow PUL; the second reply already closes the END OF
    // GAME window.
    m.screen.replies({"PUL", "AOK"});
    EXPECT_EQ(play(60), 0);
    EXPECT_EQ(count("MERGE,S_DOLL.IMG,"), 0);
    EXPECT_EQ(count("OPEN,LEVERD.IMG"), 0) << "an empty purse pays for no pull";
    EXPECT_EQ(count("DISPLAY,TITLE=END OF GAME"), 1);
    EXPECT_TRUE(saved());
}

TEST_F(puzzle_game_test, the_empty_puzzle_is_solved_at_the_first_turn) {
    // Without a line that starts with @ no puzzle is found, so there are no letters to place and
    // none to guess. The unknown reply XYZ is enough to complete a turn, after which the untouched
    // 8 units are won as 400.
    m.write_file("TSTmys.dat", "no puzzle line here\n");
    m.screen.replies({"XYZ", "AOK"});
    EXPECT_EQ(play(70), 400);
    EXPECT_EQ(count("DISPLAY,TITLE=WINNER"), 1);
    EXPECT_EQ(count("DISPLAY,MESSAGE,1=You win by solving the puzzle!"), 1);
    EXPECT_FALSE(saved());
}

TEST_F(puzzle_game_test, the_empty_puzzle_quit_is_lost_and_then_announced_won) {
    m.write_file("TSTmys.dat", "no puzzle line here\n");
    m.screen.replies({"QUT", "AOK", "AOK"});
    EXPECT_EQ(play(70), 0);
    EXPECT_TRUE(sent_in_order(sent(), {"DISPLAY,TITLE=END OF GAME", "DISPLAY,TITLE=WINNER"}));
}

// Blanks around the typed text and the case of its letters do not count. The cells then show the
// letters as typed, b and not B.
TEST_F(puzzle_game_test, a_solution_in_small_letters_solves_the_puzzle) {
    place_underlines(6);
    m.screen.replies({"SOL", "RET", "  banana ", "AOK"});
    EXPECT_EQ(play(80), 500);
    EXPECT_TRUE(sent_in_order(sent(), {"OPTION,EFFECT,INVISIBLE", "OPEN,SOLVEIT.AID,10,3",
                                       "OPTION,EFFECT,VISIBLE", "EXIT,RET=V,ESC=A,UPA=U,DNA=D",
                                       "SCREEN,INPUT/CONTROL", "SCREEN,RECOVER,SOLVEIT", "CLOSE",
                                       "DISPLAY,CHAR,1=b", "DISPLAY,CHAR,6=a",
                                       "DISPLAY,TITLE=WINNER"}));
    EXPECT_EQ(count("DISPLAY,MESSAGE,1=You win by solving the puzzle!"), 1);
    EXPECT_FALSE(saved());
}

TEST_F(puzzle_game_test, a_wrong_solution_loses_the_game) {
    place_underlines(6);
    m.screen.replies({"SOL", "RET", "APPLE", "AOK"});
    EXPECT_EQ(play(80), 0);
    EXPECT_EQ(count("DISPLAY,TITLE=END OF GAME"), 1);
    EXPECT_TRUE(saved());
}

// DNA leaves the dialog open and ESC closes it without reading the input field. No solution is
// judged, so the game is still running when QUT arrives.
TEST_F(puzzle_game_test, leaving_the_solve_dialog_with_escape_goes_on_with_the_game) {
    place_underlines(6);
    m.screen.replies({"SOL", "DNA", "ESC"}); // other keys stay in the dialog
    quit();
    EXPECT_EQ(play(80), 0);
    EXPECT_EQ(count("SCREEN,RECOVER,SOLVEIT"), 0);
    EXPECT_EQ(count("DISPLAY,TITLE=END OF GAME"), 1);
}

TEST_F(puzzle_game_test, a_saved_puzzle_is_offered_and_continued) {
    // The phrase "TO BE" has four letters to underline; the pattern keeps its space as a space.
    m.write_file("MYS.5", " Old clue,TO BE,~~ ~~\n");
    m.screen.reply("YES");
    place_underlines(4);
    m.screen.replies({"SOL", "RET", "TO BE", "AOK"});
    EXPECT_EQ(play(70), 400);
    EXPECT_TRUE(sent_in_order(
        sent(), {"DISPLAY,TITLE=LOAD GAME", "OPEN,TSTGAME.AID", "DISPLAY,CLUE= Old clue"}));
    EXPECT_EQ(count("DISPLAY,MESSAGE,1=Would you like to continue the puzzle"), 1);
    EXPECT_FALSE(saved()) << "read and deleted; a won game saves nothing";
}

TEST_F(puzzle_game_test, a_declined_saved_puzzle_is_deleted_and_a_new_one_drawn) {
    m.write_file("MYS.5", " Old clue,TO BE,~~ ~~\n");
    m.screen.reply("NO8");
    place_underlines(6);
    m.screen.replies({"SOL", "RET", "BANANA", "AOK"});
    EXPECT_EQ(play(70), 400);
    EXPECT_EQ(count("DISPLAY,CLUE= Fruit"), 1);
    EXPECT_FALSE(saved());
}

// The saved file may be deleted only when the continued game is over. If it were deleted on
// loading, a session that breaks off here would lose the puzzle.
TEST_F(puzzle_game_test, a_saved_puzzle_outlives_a_session_that_ends_during_its_game) {
    const std::string before = " Old clue,TO BE,~~ ~~\n";
    m.write_file("MYS.5", before);
    m.screen.reply("YES");
    place_underlines(4); // and then the input ends
    EXPECT_THROW(play(70), input_closed);
    EXPECT_EQ(m.read_file("MYS.5"), before);
}

TEST_F(puzzle_game_test, a_puzzle_that_cannot_be_saved_is_told) {
    // The fault is set for the lower-case name, since no older file exists whose spelling the game
    // would keep.
    testing::wrap_files().failing_replace = {"mys.5"};
    place_underlines(6);
    quit();
    // A second AOK is needed for the NOT SAVED window, which follows the one that ends the game.
    // The failed save does not change the result, which stays 0.
    m.screen.reply("AOK");
    EXPECT_EQ(play(70), 0);
    EXPECT_TRUE(sent_in_order(sent(), {"DISPLAY,TITLE=END OF GAME", "DISPLAY,TITLE=NOT SAVED",
                                       "DISPLAY,MESSAGE,1=The puzzle could not be saved for next",
                                       "DISPLAY,MESSAGE,2=time."}));
    EXPECT_FALSE(saved());
}

// O is the second letter of "TO BE", so the pick turns the pattern "~~ ~~" into "~O ~~". The next
// game can go on from there with the letter already shown.
TEST_F(puzzle_game_test, a_lost_continued_puzzle_is_saved_with_its_pattern) {
    m.write_file("MYS.5", " Old clue,TO BE,~~ ~~\n");
    m.screen.reply("YES");
    place_underlines(4);
    pull("O", "C", "D");
    m.screen.replies({"SL1", "O"});
    quit();
    play(70);
    EXPECT_TRUE(m.read_file("MYS.5").starts_with(" Old clue,TO BE,~O ~~"))
        << "saved over the old file, in its case";
}

TEST_F(puzzle_game_test, the_sound_switch_stays_off_after_the_game) {
    place_underlines(6);
    m.screen.reply("SND");
    pull("B", "C", "D");
    quit();
    play(70);
    EXPECT_FALSE(run().sound_switch);
    EXPECT_TRUE(sent_in_order(sent(), {"MERGE,SOUNDON.IMG,16,69", "MERGE,SOUNDOFF.IMG,16,69",
                                       "OPEN,LEVERD.IMG,13,65"}));
    // The spin logs its wait of 200 once, at the lever, so counting from there takes in all tones
    // of the reels.
    const auto lever = std::find(m.log.begin(), m.log.end(), "wait 200");
    EXPECT_EQ(std::count_if(lever, m.log.end(),
                            [](const std::string& l) { return l.starts_with("tone"); }),
              0)
        << "no tones once the sound is off";
}

TEST_F(puzzle_game_test, help_shows_the_game_topic_and_the_game_goes_on) {
    m.write_file("tqhelp.txt", "~selsubj.hlp\nNot this.\n~letlight.hlp\nHow to play.\n");
    place_underlines(6);
    // The replies after HLP belong to the help window and must all be read there; one too few or
    // too many would shift the symbols of the pull that follows.
    m.screen.replies({"HLP", "0", "0", "10", "ESC", "1"}); // the help window, left with Esc
    pull("B", "C", "D");
    quit();
    play(70);
    EXPECT_TRUE(sent_in_order(sent(), {"OPEN,HELP_SCR.AID,4,8", "DISPLAY,vision,1=How to play.",
                                       "CLOSE", "OPEN,LEVERD.IMG,13,65"}));
    EXPECT_EQ(count("DISPLAY,vision,1=Not this."), 0);
}

TEST_F(puzzle_game_test, the_cga_display_shows_no_sound_icon) {
    run().cga_display = true;
    place_underlines(6);
    m.screen.reply("SND");
    quit();
    play(70);
    // The shared start of the names catches both SOUNDON and SOUNDOFF, so pressing the switch must
    // not draw an icon either.
    EXPECT_EQ(count("MERGE,SOUND"), 0);
}

TEST_F(puzzle_game_test, a_missing_puzzle_file_gives_minus_one) {
    m.write_file("TSTmys.dat", "");
    // The fixture has already written the puzzle file, so it has to be removed for this case.
    std::filesystem::remove(m.folder() / "TSTmys.dat");
    m.screen.reply("AOK");
    // The result -1 keeps a game that could not start apart from a lost one, which gives 0. The
    // reply AOK is for the error window.
    EXPECT_EQ(play(70), -1);
    EXPECT_TRUE(sent_in_order(sent(), {"DISPLAY,TITLE=FILE NOT FOUND",
                                       "DISPLAY,MESSAGE,1=Error opening TSTmys.dat"}));
    EXPECT_EQ(sent().back(), "OPTION,EFFECT,VISIBLE");
    EXPECT_EQ(count("OPEN,TSTGAME.AID"), 0);
    EXPECT_FALSE(saved());
}

} // namespace
} // namespace tq
