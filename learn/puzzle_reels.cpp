// A pull of the slot machine's lever: the stake, the lever, the three spinning reels and the
// pay of their dollar signs.
#include <array>
#include <string>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/run_state.h"
#include "learn/puzzle_state.h"
#include "platform/machine.h"

namespace tq {

namespace {

// Every letter once and seven dollar signs, as printed on each reel.
constexpr std::string_view reel_symbols = "AB$CDEF$GHIJ$KLMN$OPQR$STUV$WXYZ$";
constexpr std::array<std::string_view, 3> reel_fields = {"SLOT1", "SLOT2", "SLOT3"};
constexpr int steps_per_reel = 50;

void beep(int hz, int ms) {
    dev().tone(hz);
    time_source().sleep_ms(ms);
    dev().tone(0);
}

// One symbol passing the reel's window. The wait paces the spin also when the sound is off,
// so that the reels are seen turning.
char draw_reel_symbol() {
    if (run().sound_switch) beep(20, 1);
    time_source().sleep_ms(12);
    const long r = rng().next();
    return reel_symbols[static_cast<std::size_t>(r * 33 / 32768)];
}

void stop_reel(puzzle_game_state& game, int reel) {
    if (run().sound_switch) beep(2000, 5);
    send_command("SCREEN,RECOVER," + std::string(reel_fields[reel]));
    if (read_reply().starts_with('$')) ++game.dollar_signs;
}

// Reel n turns for the first 50 × n steps; within a step the reels move in order.
void spin_reels(puzzle_game_state& game) {
    for (int step = 0; step < steps_per_reel * 3; ++step) {
        for (int reel = 0; reel < 3; ++reel) {
            const int last_step = steps_per_reel * (reel + 1) - 1;
            if (step > last_step) continue;
            send_command("DISPLAY," + std::string(reel_fields[reel]) + "=" +
                         std::string(1, draw_reel_symbol()));
            if (step == last_step) stop_reel(game, reel);
        }
    }
}

int pay_for(int dollar_signs) {
    return dollar_signs * dollar_signs; // 1, 4 or 9 units
}

} // namespace

void pull_lever(puzzle_game_state& game) {
    // A pull is paid from the purse; an empty purse cannot pay for one.
    if (game.purse < 1) return;
    if (game.coins_shown > 0) {
        for (int i = game.dollar_mark; i < game.purse; ++i) {
            merge_at_dollar("S_DOLL.IMG", i - 1);
            --game.coins_shown;
            merge_at_coin("SD_COV.IMG", game.coins_shown);
        }
        game.coins_shown = 0;
    }
    --game.purse;
    if (run().sound_switch) falling_sweep(game.purse);
    merge_at_dollar("SD_COV.IMG", game.purse);
    game.dollar_mark = game.purse;
    show_amount(game);

    send_command("OPEN,LEVERD.IMG,13,65");
    time_source().sleep_ms(200);
    send_command("CLOSE");

    spin_reels(game);

    game.pick_allowed = true;
    game.purse += pay_for(game.dollar_signs);
    game.coins_shown = game.purse - game.dollar_mark;
    for (int j = 0; j < game.coins_shown; ++j) {
        merge_at_coin("S_COINS.IMG", j);
        if (run().sound_switch) rising_sweep(j);
    }
    game.dollar_signs = 0;
}

} // namespace tq
