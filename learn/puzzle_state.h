// The state of one puzzle game and the operations its turns are built from.
#pragma once

#include <string>
#include <string_view>

#include "data/puzzle_file.h"

namespace tq {

struct puzzle_game_state {
    int purse = 0;                  // 50-dollar units
    puzzle current;                 // clue, phrase, pattern
    bool underlines_placed = false; // the letter underlines of the phrase are on screen
    int dollar_mark = 1;            // purse right after the last pull; units above are coins
    int coins_shown = 0;
    bool pick_allowed = false; // set by a pull, cleared by a pick
    int dollar_signs = 0;      // reels that stopped on "$" in the current pull
};

/// Purse units for a test score: 70 gives 8, 80 gives 10, 90 gives 12, 100 gives 14.
int starting_purse(int score);

/// The amount in the field "DOLLARS": "$%d" of purse × 50.
void show_amount(const puzzle_game_state& game);

/// The picture merged at dollar position i (0 to 19) or coin position j (0 to 8).
/// Positions outside the rows of icons draw nothing.
void merge_at_dollar(std::string_view picture, int position);
void merge_at_coin(std::string_view picture, int position);

/// The sound icon of the current sound switch (EGA only).
void show_sound_switch();

/// Shows the revealed characters of the pattern in the field groups "CHAR" and "CHAR1",
/// placing the letter underlines the first time.
void show_pattern(puzzle_game_state& game);

/// Reveals every hidden occurrence of the letter (case counted), one unit each; a letter
/// that reveals nothing costs one unit. Returns the number of positions revealed.
int reveal_letter(puzzle_game_state& game, char letter);

/// "PUL": pays for the pull, works the lever, spins the reels and pays the dollar signs.
void pull_lever(puzzle_game_state& game);

/// "SL1" to "SL3": takes the letter shown on reel 1 to 3 when a pick is allowed.
void take_letter(puzzle_game_state& game, int reel);

/// "SOL": the dialog in which the phrase is typed. Sets reply to "*N*".
void solve_puzzle(puzzle_game_state& game, std::string& reply);

/// The checks at the end of every turn: the amount, a lost game ("END OF GAME"), a won game
/// ("WINNER"). Sets reply to "ESC" when the game is over.
void end_turn(puzzle_game_state& game, std::string& reply);

} // namespace tq
