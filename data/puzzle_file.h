// Puzzle files "%smys.dat" (hidden phrases with clues) and saved puzzles "mys.%d".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq {

/// A puzzle of the game: the clue as used (the "@" line with the "@" made a space), the phrase
/// (its lines joined by spaces, trimmed) and the pattern ("~" for each hidden character).
struct puzzle {
    std::string clue;
    std::string phrase;
    std::string pattern;
    bool operator==(const puzzle&) const = default;
};

std::string puzzle_file_name(std::string_view prefix); // "%smys.dat"

/// The number of "@" lines of the puzzle file; nullopt when it cannot be opened.
std::optional<int> count_puzzles(std::string_view file_name);

/// The puzzle number drawn among `count` puzzles by the random value r (0 to 32767):
/// count × r ÷ 32768 + 1.
int puzzle_number(int count, int r);

/// Puzzle `number` (from 1) of the file, lines read up to 200 characters, its pattern left
/// empty; an empty puzzle when there is no such puzzle. nullopt when the file cannot be opened.
std::optional<puzzle> read_puzzle(std::string_view file_name, int number);

/// True for the characters shown from the start: space , " . ! ? and the apostrophe.
bool always_shown(char c);

/// The starting pattern of a phrase: always-shown characters as they are, every other one "~".
std::string starting_pattern(std::string_view phrase);

/// Draws a puzzle of the subject's file: counts the puzzles, takes r from `rng()`, reads
/// puzzle `puzzle_number(count, r)` and gives it its starting pattern. A file without "@"
/// lines gives the empty puzzle. nullopt when the file cannot be opened.
std::optional<puzzle> draw_puzzle(std::string_view prefix);

/// Reads the saved puzzle "MYS.%d"; the file stays until the game that took it ends (see
/// save_puzzle and delete_saved_puzzle). nullopt when there is none. A line of fewer than
/// three comma-separated fields gives the empty puzzle.
std::optional<puzzle> load_saved_puzzle(int player_number);

/// Writes the saved puzzle "mys.%d" under the course folder lock, replacing any old one. A
/// puzzle without commas is written as the line "%s,%s,%s"; one whose texts hold commas in a
/// marked form that reads back equal (see saved_puzzle_line). False when the file could not
/// be written (or the lock could not be had).
bool save_puzzle(int player_number, const puzzle& saved);

/// Deletes the saved puzzle "mys.%d" of a player number, if there is one, under the course
/// folder lock (a won game leaves none; a deleted student keeps none).
void delete_saved_puzzle(int player_number);

/// The saved line of a puzzle, without its line end, and the puzzle such a line gives.
std::string saved_puzzle_line(const puzzle& saved);
puzzle parse_saved_puzzle_line(std::string_view line);

} // namespace tq
