// The slot-machine phrase puzzle played after a test of 70 points or more.
#pragma once

#include <string_view>

namespace tq {

/// Plays the puzzle game; returns the bonus dollars won, -1 when the puzzle file is missing.
int play_puzzle_game(std::string_view subject_prefix, int score, int player_number);

} // namespace tq
