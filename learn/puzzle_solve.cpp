// The dialog in which the player types the whole phrase of the puzzle.
#include <string>

#include "common/channel.h"
#include "learn/puzzle_state.h"
#include "text/text_case.h"
#include "text/text_utils.h"

namespace tq {

void solve_puzzle(puzzle_game_state& game, std::string& reply) {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,SOLVEIT.AID,10,3");
    send_command("OPTION,EFFECT,VISIBLE");
    send_command("EXIT,RET=V,ESC=A,UPA=U,DNA=D");
    std::string key;
    while (key != "RET" && key != "ESC") {
        send_command("SCREEN,INPUT/CONTROL");
        key = read_reply(3);
        if (key != "RET") continue;
        send_command("SCREEN,RECOVER,SOLVEIT");
        std::string typed = read_reply();
        trim_spaces(typed);
        if (same_ignoring_case(typed, game.current.phrase))
            game.current.pattern = typed;
        else
            game.purse = 0;
    }
    send_command("CLOSE");
    show_pattern(game);
    // Matches no key of the game, so that leaving the dialog with ESC does not end the game.
    reply = "*N*";
}

} // namespace tq
