// The puzzle game: choosing the puzzle, building the slot machine screen, the turns, and
// saving a puzzle that was not finished.
#include "learn/puzzle_game.h"

#include <optional>
#include <string>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/dialogs.h"
#include "common/help_viewer.h"
#include "common/run_state.h"
#include "learn/puzzle_state.h"

namespace tq {

namespace {

// The saved puzzle when the player continues it, otherwise a new draw; nullopt when the
// puzzle file cannot be opened. The saved puzzle stays on disk until this game ends, so a
// session that ends meanwhile offers it again.
std::optional<puzzle> choose_puzzle(std::string_view prefix, int player_number) {
    if (auto saved = load_saved_puzzle(player_number)) {
        const std::string question =
            "Would you like to continue the puzzle with the following clue:  " + saved->clue;
        if (yes_no_box("LOAD GAME", question) == 'Y') {
            // A hand-edited file may hold a pattern that does not fit its phrase.
            if (saved->pattern.size() != saved->phrase.size())
                saved->pattern = starting_pattern(saved->phrase);
            return saved;
        }
    }
    return draw_puzzle(prefix);
}

void build_game_screen(puzzle_game_state& game) {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,TSTGAME.AID");
    send_command("MERGE,SLOT.IMG,9,43");
    show_sound_switch();
    show_pattern(game);
    display_field("CLUE", game.current.clue);
    show_amount(game);
    send_command("OPTION,EFFECT,VISIBLE");
    for (int i = game.dollar_mark; i <= game.purse; ++i) {
        merge_at_dollar("S_DOLL.IMG", i - 1);
        if (run().sound_switch) rising_sweep(i);
    }
    send_command("EXIT,ESC=A,RET=V,UPA=U,DNA=D,TAB=N,BAT=P");
}

void take_turn(puzzle_game_state& game, std::string& reply) {
    if (reply == "SND") {
        run().sound_switch = !run().sound_switch;
        show_sound_switch();
    } else if (reply == "PUL") {
        pull_lever(game);
    } else if (reply == "SL1" || reply == "SL2" || reply == "SL3") {
        take_letter(game, reply[2] - '0');
    } else if (reply == "SOL") {
        solve_puzzle(game, reply);
    } else if (reply == "HLP") {
        show_help("letlight.hlp");
    }
}

} // namespace

int play_puzzle_game(std::string_view subject_prefix, int score, int player_number) {
    puzzle_game_state game;
    game.purse = starting_purse(score);
    const auto chosen = choose_puzzle(subject_prefix, player_number);
    if (!chosen) {
        message_box("FILE NOT FOUND", "Error opening " + puzzle_file_name(subject_prefix));
        send_command("OPTION,EFFECT,VISIBLE");
        return -1;
    }
    game.current = *chosen;
    build_game_screen(game);

    std::string reply;
    while (reply != "ESC") {
        send_command("SCREEN,INPUT/CONTROL");
        reply = read_reply(3);
        take_turn(game, reply);
        end_turn(game, reply);
    }

    // A lost game saves its puzzle over the old one; a won game leaves no saved puzzle.
    if (game.purse == 0) {
        if (!save_puzzle(player_number, game.current))
            message_box("NOT SAVED", "The puzzle could not be saved for next time.");
    } else {
        delete_saved_puzzle(player_number);
    }
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("CLOSE");
    send_command("OPTION,EFFECT,VISIBLE");
    return game.purse * 50;
}

} // namespace tq
