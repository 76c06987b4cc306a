// Puzzle files and saved puzzles.
//
// Saved puzzle line. A puzzle whose texts read back equal from the plain line "%s,%s,%s"
// (no comma inside a text, no text over 99 characters, no empty last text) is written that
// way. Any other puzzle is written in the marked form
//     "#" clue-length "," phrase-length "," pattern-length ":" clue phrase pattern
// with the three lengths in decimal and the texts joined without separators, so commas in
// them need no escaping. A plain line never takes this form in practice: its clue begins with
// the space that replaced the "@" (or is empty); and a line starting with "#" that does not
// hold three lengths matching its rest is read as a plain line.
#include "data/puzzle_file.h"

#include <algorithm>

#include "platform/line_reader.h"
#include "platform/machine.h"
#include "text/numbers.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr int puzzle_line_length = 200;
constexpr std::size_t clue_limit = 61;   // the "@" line, "@" included
constexpr std::size_t phrase_limit = 71; // the game's two rows of 36, less one space
// The saved line is read whole: a puzzle at the limits gives more than 200 characters.
constexpr int saved_line_length = 4096;

std::string saved_puzzle_name(int player_number) { return "mys." + std::to_string(player_number); }

bool is_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<puzzle> parse_marked(std::string_view line) {
    if (line.empty() || line[0] != '#') return std::nullopt;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto lengths = split_fields(line.substr(1, colon - 1), ',');
    if (lengths.size() != 3 || !std::all_of(lengths.begin(), lengths.end(), is_digits))
        return std::nullopt;
    std::string_view rest = line.substr(colon + 1);
    std::size_t total = 0;
    std::array<std::size_t, 3> size{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (lengths[i].size() > 6) return std::nullopt;
        size[i] = static_cast<std::size_t>(decimal_value(lengths[i]));
        total += size[i];
    }
    if (total != rest.size()) return std::nullopt;
    puzzle result;
    result.clue = rest.substr(0, size[0]);
    result.phrase = rest.substr(size[0], size[1]);
    result.pattern = rest.substr(size[0] + size[1]);
    return result;
}

puzzle parse_plain(std::string_view line) {
    const auto fields = split_fields(line, ',');
    if (fields.size() <= 2) return {};
    return {fields[0], fields[1], fields[2]};
}

std::string one_line(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\0'; }, ' ');
    return text;
}

} // namespace

std::string puzzle_file_name(std::string_view prefix) { return std::string(prefix) + "mys.dat"; }

std::optional<int> count_puzzles(std::string_view file_name) {
    auto file = files().open(file_name, file_mode::read);
    if (!file) return std::nullopt;
    int count = 0;
    std::string line;
    while (read_line(line, puzzle_line_length, *file))
        if (!line.empty() && line[0] == '@') ++count;
    return count;
}

int puzzle_number(int count, int r) {
    return static_cast<int>(static_cast<long long>(count) * r / 32768) + 1;
}

// Clues and phrases beyond the game's limits are shortened to them.
std::optional<puzzle> read_puzzle(std::string_view file_name, int number) {
    auto file = files().open(file_name, file_mode::read);
    if (!file) return std::nullopt;
    puzzle found;
    int seen = 0;
    std::string line;
    while (read_line(line, puzzle_line_length, *file)) {
        if (!line.empty() && line[0] == '@') {
            if (++seen > number) break;
            if (seen == number) found.clue = " " + line.substr(1, clue_limit - 1);
        } else if (seen == number) {
            found.phrase += line + " ";
        }
    }
    if (found.phrase.size() > phrase_limit) found.phrase.resize(phrase_limit);
    trim_spaces(found.phrase);
    return found;
}

bool always_shown(char c) {
    return c == ' ' || c == ',' || c == '"' || c == '.' || c == '!' || c == '?' || c == '\'';
}

std::string starting_pattern(std::string_view phrase) {
    std::string pattern(phrase);
    for (char& c : pattern)
        if (!always_shown(c)) c = '~';
    return pattern;
}

std::optional<puzzle> draw_puzzle(std::string_view prefix) {
    const std::string name = puzzle_file_name(prefix);
    const auto count = count_puzzles(name);
    if (!count) return std::nullopt;
    auto drawn = read_puzzle(name, puzzle_number(*count, rng().next()));
    if (!drawn) return std::nullopt;
    drawn->pattern = starting_pattern(drawn->phrase);
    return drawn;
}

std::string saved_puzzle_line(const puzzle& saved) {
    const puzzle texts{one_line(saved.clue), one_line(saved.phrase), one_line(saved.pattern)};
    std::string plain = texts.clue + "," + texts.phrase + "," + texts.pattern;
    if (parse_saved_puzzle_line(plain) == texts) return plain;
    return "#" + std::to_string(texts.clue.size()) + "," + std::to_string(texts.phrase.size()) +
           "," + std::to_string(texts.pattern.size()) + ":" + texts.clue + texts.phrase +
           texts.pattern;
}

puzzle parse_saved_puzzle_line(std::string_view line) {
    if (auto marked = parse_marked(line)) return *marked;
    return parse_plain(line);
}

// The file is replaced whole by save_puzzle, so a reader always sees one whole line.
std::optional<puzzle> load_saved_puzzle(int player_number) {
    auto file = files().open("MYS." + std::to_string(player_number), file_mode::read);
    if (!file) return std::nullopt;
    std::string line;
    read_line(line, saved_line_length, *file);
    return parse_saved_puzzle_line(line);
}

void delete_saved_puzzle(int player_number) {
    const auto lock = files().lock_folder();
    if (lock) files().remove(saved_puzzle_name(player_number));
}

bool save_puzzle(int player_number, const puzzle& saved) {
    const auto lock = files().lock_folder();
    return lock &&
           files().replace(saved_puzzle_name(player_number), saved_puzzle_line(saved) + "\r\n");
}

} // namespace tq
