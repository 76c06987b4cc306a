// Player files: recording a finished test, reading score records, and the manager's
// creation, renaming and deletion of a student's file.
//
// Every rewrite builds the whole new file in memory and hands it to the file service's
// replace, so a full disk or an unwritable directory leaves the old file whole.
#include "data/player_file.h"

#include <string>

#include "common/run_state.h"
#include "common/text_utils.h"
#include "data/line_files.h"
#include "data/numbers.h"
#include "platform/machine.h"

namespace tq {

namespace {

constexpr int header_line_length = 140;
constexpr int score_line_length = 80;
constexpr std::size_t record_fields = 7; // prefix .. tries; the bonus may be missing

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
    line += "," + std::to_string(decimal_value(fields[6]) + 1) + "," + std::to_string(bonus);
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

} // namespace

std::string player_file_name(int player_number) { return "PLR." + std::to_string(player_number); }

// The new file is written to "temp" first (the student program deletes it with the other
// "TEMP*.*" files when it ends) and then replaces the player file; when either cannot be
// written the player file stays as it was.
//
// Files matching "*.0" are not deleted after an update. Such a removal would hit not only
// the supervisor's saved puzzle "mys.0" but also lesson 0 of every subject ("%sles.0",
// "%stxt.0", "%spic.0"), which the catalogue lists like any other lesson.
bool record_test_score(std::string_view prefix, int lesson_number, int score,
                       int bonus_dollars) {
    const calendar_date today = time_source().today();
    const std::string name = player_file_name(run().current_player_number);
    // Lines are read whole, so that a long line is written back as one line, not two.
    auto lines = read_lines(name, whole_line_length);
    if (!lines) return false;
    if (lines->empty()) lines->push_back("");

    bool matched = false;
    for (std::size_t i = 1; i < lines->size() && !matched; ++i) {
        const auto fields = split_fields((*lines)[i], ',');
        if (is_record_of(fields, prefix) && decimal_value(fields[1]) == lesson_number) {
            (*lines)[i] = updated_record(fields, score, bonus_dollars, today);
            matched = true;
        }
    }
    if (!matched) lines->push_back(new_record(prefix, lesson_number, score, bonus_dollars, today));

    const std::string bytes = text_file_bytes(*lines);
    return files().replace("temp", bytes) && files().replace(name, bytes);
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
    return replace_text_file(player_file_name(player_number), {header_line(name, player_number)});
}

std::optional<std::string> read_player_name(int player_number) {
    auto lines = read_lines(player_file_name(player_number), header_line_length, 1);
    if (!lines || lines->empty() || lines->front().empty()) return std::nullopt;
    return split_fields(lines->front(), ',').front();
}

bool rename_player(int player_number, std::string_view new_name) {
    const std::string name = player_file_name(player_number);
    // Score lines are copied whole, however long: a line cut in two would be two records.
    auto lines = read_lines(name, whole_line_length);
    if (!lines) return false;
    if (lines->empty())
        lines->push_back(header_line(new_name, player_number));
    else
        lines->front() = header_line(new_name, player_number);
    return replace_text_file(name, *lines);
}

void delete_player_file(int player_number) { files().remove(player_file_name(player_number)); }

void delete_player_index() { files().remove(player_index_file); }

} // namespace tq
