// Taking a reel's letter, and the checks that end each turn of the puzzle game.
#include <array>
#include <string>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/dialogs.h"
#include "common/run_state.h"
#include "learn/puzzle_state.h"
#include "text/text_case.h"

namespace tq {

// Plays out the letter picked from a reel, then judges the turn. take_letter leaves the pattern
// and the purse to reveal_letter and draws the matching coins or covers itself; it needs a pull
// first, since pull_lever sets pick_allowed. end_turn runs after each turn, whatever the key was,
// and ends the loop of play_puzzle_game by writing "ESC" into reply.
void take_letter(puzzle_game_state& game, int reel) {
    if (!game.pick_allowed) return;
    send_command("SCREEN,RECOVER,SLOT" + std::to_string(reel));
    const std::string symbol = read_reply();
    // A dollar sign is no letter: the pick stays allowed.
    if (symbol.empty() || symbol[0] == '$') return;
    const bool sound = run().sound_switch;
    const int revealed = reveal_letter(game, symbol[0]);
    if (revealed > 0) {
        for (int k = 0; k < revealed; ++k) {
            merge_at_coin("S_COINS.IMG", game.coins_shown);
            ++game.coins_shown;
            if (sound) rising_sweep(game.coins_shown);
        }
    } else if (game.coins_shown > 0) {
        --game.coins_shown;
        merge_at_coin("SD_COV.IMG", game.coins_shown);
        if (sound) falling_sweep(game.coins_shown);
    } else {
        // reveal_letter has already taken the unit, so the purse is now the 0-based place of the
        // lost dollar: going from 8 to 7 covers position 7, the eighth icon.
        merge_at_dollar("SD_COV.IMG", game.purse);
        if (sound) falling_sweep(game.purse);
    }
    game.pick_allowed = false;
}

void end_turn(puzzle_game_state& game, std::string& reply) {
    show_amount(game);
    if (reply == "ESC" || reply == "QUT" || game.purse < 1) {
        message_box("END OF GAME", "Sorry, you didn't finish the puzzle.  The puzzle will be "
                                   "saved so you can try again later.");
        // play_puzzle_game takes a purse of 0 as the sign to save the puzzle, so leaving early
        // gives up the remaining units.
        game.purse = 0;
        reply = "ESC";
    }
    const bool solved = same_ignoring_case(game.current.phrase, game.current.pattern);
    // 20 units of 50 dollars make the 1,000 of the message.
    if (!solved && game.purse < 20) return;
    const std::string_view text = solved
                                      ? "You win by solving the puzzle!"
                                      : "You win by getting or exceeding         1,000 dollars!";
    if (run().sound_switch) win_fanfare();
    message_box("WINNER", text);
    reply = "ESC";
}

} // namespace tq
