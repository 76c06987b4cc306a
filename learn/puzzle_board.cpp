// What the puzzle game shows: the amount, the dollar and coin icons, the sound icon and the
// phrase with its underlines.
#include <array>
#include <string>

#include "common/channel.h"
#include "common/run_state.h"
#include "learn/puzzle_state.h"
#include "text/numbers.h"
#include "text/text_utils.h"

namespace tq {

namespace {

// Two rows of ten dollar icons under the machine.
constexpr std::array<std::string_view, 20> dollar_positions = {
    "19,06", "19,13", "19,20", "19,27", "19,34", "19,41", "19,48", "19,55", "19,62", "19,69",
    "22,06", "22,13", "22,20", "22,27", "22,34", "22,41", "22,48", "22,55", "22,62", "22,69"};

// Three stacks of three coins, each stack filled from the bottom up. Coins beyond the ninth
// are counted but not drawn: the full stacks stand for them.
constexpr std::array<std::string_view, 9> coin_positions = {
    "16,06", "13,06", "10,06", "16,13", "13,13", "10,13", "16,20", "13,20", "10,20"};

constexpr int pattern_width = 36;

template <std::size_t n>
void merge_at(std::string_view picture, const std::array<std::string_view, n>& positions,
              int position) {
    if (position < 0 || position >= static_cast<int>(n)) return;
    send_command("MERGE," + std::string(picture) + "," + std::string(positions[position]));
}

} // namespace

int starting_purse(int score) {
    switch (score) {
    case 70: return 8;
    case 80: return 10;
    case 90: return 12;
    case 100: return 14;
    default: return 0;
    }
}

void show_amount(const puzzle_game_state& game) {
    display_field("DOLLARS", "$" + std::to_string(game.purse * 50));
}

void merge_at_dollar(std::string_view picture, int position) {
    merge_at(picture, dollar_positions, position);
}

void merge_at_coin(std::string_view picture, int position) {
    merge_at(picture, coin_positions, position);
}

void show_sound_switch() {
    if (run().cga_display) return;
    send_command(run().sound_switch ? "MERGE,SOUNDON.IMG,16,69" : "MERGE,SOUNDOFF.IMG,16,69");
}

void show_pattern(puzzle_game_state& game) {
    auto rows = wrap_text(game.current.pattern, pattern_width);
    // A text one longer than the width stays one line, which the 36 cells cannot show.
    if (rows.size() == 1 && static_cast<int>(rows[0].size()) > pattern_width)
        rows = wrap_text(game.current.pattern, pattern_width - 1);
    constexpr std::array<std::string_view, 2> groups = {"CHAR", "CHAR1"};
    for (std::size_t r = 0; r < rows.size() && r < groups.size(); ++r) {
        const std::string group(groups[r]);
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const char c = rows[r][i];
            const std::string p = std::to_string(i + 1);
            if (!game.underlines_placed && c != ' ') {
                send_command("SCREEN,COORD," + group + "," + p);
                const auto place = split_fields(read_reply(), ',');
                const int row = decimal_value(place[0]);
                const int column = place.size() > 1 ? decimal_value(place[1]) : 0;
                send_command("MERGE,LINE.IMG," + std::to_string(row + 1) + "," +
                             std::to_string(column));
            }
            if (c != '~') send_command("DISPLAY," + group + "," + p + "=" + std::string(1, c));
        }
    }
    game.underlines_placed = true;
}

int reveal_letter(puzzle_game_state& game, char letter) {
    const std::string& phrase = game.current.phrase;
    std::string& pattern = game.current.pattern;
    int count = 0;
    for (std::size_t i = 0; i < phrase.size() && i < pattern.size(); ++i) {
        if (phrase[i] != letter || pattern[i] == letter) continue;
        pattern[i] = phrase[i];
        ++game.purse;
        show_pattern(game);
        ++count;
    }
    if (count == 0) --game.purse;
    return count;
}

} // namespace tq
