// Player files: recording a finished test, reading score records, and the manager's
// creation, renaming and deletion of a student's file.
//
// Every rewrite builds the whole new file in memory and hands it to the file service's
// replace, so a full disk or an unwritable directory leaves the old file whole.
#include "data/player_file.h"

#include <algorithm>
#include <climits>
#include <string>

#include "data/line_files.h"
#include "platform/machine.h"
#include "text/numbers.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr int header_line_length = 140;
constexpr int score_line_length = 80;
constexpr std::size_t record_fields = 7; // prefix .. tries; the bonus may be missing
constexpr std::string_view unwritable =
    "the course folder could not be written (it may be full or read-only)";

std::string date_text(const calendar_date& date) {
    return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" +
           std::to_string(date.year);
}

bool is_record_of(const std::vector<std::string>& fields, std::string_view prefix) {
    return fields.size() >= record_fields && fields[0] == prefix;
}

// The replacement of the matching record: a higher score moves the high score and its date;
// an equal or lower one keeps them. Tries go up by one; the bonus is always the new one.
std::string updated_record(const std::vector<std::string>& fields, int score, int bonus,
                           const calendar_date& today) {
    std::string line = fields[0] + "," + fields[1] + "," + fields[2] + "," + fields[3] + ",";
    if (decimal_value(fields[5]) < score)
        line += date_text(today) + "," + std::to_string(score);
    else
        line += fields[4] + "," + fields[5];
    // Tries stop at the largest int instead of overflowing.
    const int tries = bounded_value(fields[6], INT_MIN, INT_MAX - 1) + 1;
    line += "," + std::to_string(tries) + "," + std::to_string(bonus);
    return line;
}

std::string new_record(std::string_view prefix, int lesson_number, int score, int bonus,
                       const calendar_date& today) {
    const std::string date = date_text(today);
    const std::string points = std::to_string(score);
    return std::string(prefix) + "," + std::to_string(lesson_number) + "," + date + "," +
           points + "," + date + "," + points + ",1," + std::to_string(bonus);
}

std::string header_line(std::string_view name, int player_number) {
    return std::string(name) + ", ," + std::to_string(player_number);
}

// The index of the first score record of this prefix and lesson among the stored lines
// (the header line, line 0, is never one); 0 when there is none.
std::size_t find_record(const std::vector<std::string>& lines, std::string_view prefix,
                        int lesson_number) {
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = split_fields(stored_line_text(lines[i]), ',');
        if (is_record_of(fields, prefix) && decimal_value(fields[1]) == lesson_number) return i;
    }
    return 0;
}

// A stored line whose text is replaced: the new text with the line end it had (CR LF when
// it had none, as a line that others follow needs one).
void replace_text(std::string& stored, const std::string& text) {
    const bool lone_lf = stored.size() >= 1 && stored.back() == '\n' &&
                         (stored.size() < 2 || stored[stored.size() - 2] != '\r');
    stored = text + (lone_lf ? "\n" : "\r\n");
}

void append_line(std::vector<std::string>& lines, const std::string& text) {
    if (!lines.empty() && lines.back().back() != '\n') lines.back() += "\r\n";
    lines.push_back(text + "\r\n");
}

std::string joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line;
    return bytes;
}

// Reads the player file of n, lets `change` edit its stored lines (false: nothing to write)
// and replaces the file, all under the course folder lock.
template <typename Change>
record_outcome rewrite_player_file(int player_number, Change change) {
    auto lock = files().lock_folder();
    if (!lock) return {record_outcome::failed, lock.problem};
    const std::string name = player_file_name(player_number);
    auto lines = read_stored_lines(name);
    if (!lines) return {record_outcome::no_player_file, {}};
    if (!change(*lines)) return {};
    if (!files().replace(name, joined(*lines)))
        return {record_outcome::failed, std::string(unwritable)};
    return {};
}

} // namespace

std::string player_file_name(int player_number) { return "PLR." + std::to_string(player_number); }

// The new file replaces the player file through the file service's own temporary file; when
// it cannot be written the player file stays as it was. No side file ("temp") is involved,
// so one that cannot be written (a directory of that name, say) does not stop a record.
//
// Files matching "*.0" are not deleted after an update. Such a removal would hit not only
// the supervisor's saved puzzle "mys.0" but also lesson 0 of every subject ("%sles.0",
// "%stxt.0", "%spic.0"), which the catalogue lists like any other lesson.
record_outcome record_test_score(int player_number, std::string_view prefix, int lesson_number,
                                 int score, int bonus_dollars) {
    const calendar_date today = time_source().today();
    return rewrite_player_file(player_number, [&](std::vector<std::string>& lines) {
        if (lines.empty()) lines.push_back("\r\n"); // an empty file gets an empty header line
        if (const std::size_t i = find_record(lines, prefix, lesson_number)) {
            const auto fields = split_fields(stored_line_text(lines[i]), ',');
            replace_text(lines[i], updated_record(fields, score, bonus_dollars, today));
        } else {
            append_line(lines, new_record(prefix, lesson_number, score, bonus_dollars, today));
        }
        return true;
    });
}

record_outcome record_test_bonus(int player_number, std::string_view prefix, int lesson_number,
                                 int bonus_dollars) {
    return rewrite_player_file(player_number, [&](std::vector<std::string>& lines) {
        const std::size_t i = find_record(lines, prefix, lesson_number);
        if (i == 0) return false;
        // Field 7 is the text after the seventh comma, up to the next one.
        std::string text = stored_line_text(lines[i]);
        std::size_t start = 0;
        for (std::size_t commas = 0; commas < record_fields; ++commas) {
            const std::size_t comma = text.find(',', start);
            if (comma == std::string::npos) text += ','; // a record of seven fields
            start = (comma == std::string::npos ? text.size() : comma + 1);
        }
        const std::size_t end = std::min(text.find(',', start), text.size());
        text.replace(start, end - start, std::to_string(bonus_dollars));
        replace_text(lines[i], text);
        return true;
    });
}

bool has_scores(int player_number) {
    auto lines = read_lines(player_file_name(player_number), score_line_length, 2);
    return lines && lines->size() >= 2;
}

std::vector<score_record> read_score_records(int player_number, std::string_view prefix) {
    std::vector<score_record> records;
    auto lines = read_lines(player_file_name(player_number), score_line_length);
    if (!lines) return records;
    for (std::size_t i = 1; i < lines->size(); ++i) {
        const auto fields = split_fields((*lines)[i], ',');
        if (!is_record_of(fields, prefix)) continue;
        records.push_back({fields[1], fields[5], fields[6],
                           fields.size() > record_fields ? fields[7] : std::string()});
    }
    return records;
}

bool create_player_file(int player_number, std::string_view name) {
    const auto lock = files().lock_folder();
    if (!lock) return false;
    delete_player_index();
    return replace_text_file(player_file_name(player_number), {header_line(name, player_number)});
}

std::optional<std::string> read_player_name(int player_number) {
    return read_player_name(player_file_name(player_number));
}

std::optional<std::string> read_player_name(std::string_view file_name) {
    auto lines = read_lines(file_name, header_line_length, 1);
    if (!lines || lines->empty() || lines->front().empty()) return std::nullopt;
    return split_fields(lines->front(), ',').front();
}

bool rename_player(int player_number, std::string_view new_name) {
    const auto outcome = rewrite_player_file(player_number, [&](std::vector<std::string>& lines) {
        const std::string header = header_line(new_name, player_number);
        delete_player_index(); // before the new name is written, still under the lock
        if (lines.empty())
            lines.push_back(header + "\r\n");
        else
            replace_text(lines.front(), header);
        return true;
    });
    return outcome.status == record_outcome::written;
}

bool delete_player_file(int player_number) {
    const auto lock = files().lock_folder();
    if (!lock) return false;
    delete_player_index();
    return files().remove(player_file_name(player_number));
}

void delete_player_index() { files().remove(player_index_file); }

} // namespace tq
