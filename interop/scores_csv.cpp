// Scores as CSV: the player files read through the course data readers, one row a lesson.
#include "interop/scores_csv.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <regex>
#include <vector>

#include "data/lesson_catalogue.h"
#include "data/lesson_file.h"
#include "data/player_file.h"
#include "data/subjects.h"
#include "interop/csv_table.h"
#include "interop/lesson_text.h"
#include "platform/line_reader.h"
#include "platform/machine.h"
#include "text/numbers.h"
#include "text/text_utils.h"

namespace tq::interop {

namespace {

constexpr int score_line_length = 140;

std::string lesson_title(const std::string& prefix, int number) {
    const auto lesson = read_lesson_file(lesson_file_name(prefix, number));
    return lesson ? lesson->title : std::string();
}

struct catalogued_lesson {
    int number;
    std::string title;
};

struct subject {
    std::string name, prefix;
    std::vector<catalogued_lesson> lessons; // each title read once, for all the players
};

struct player {
    int number = 0;
    std::string name;
    std::vector<std::vector<std::string>> records; // fields of each line after the header
};

std::vector<subject> course_subjects() {
    std::vector<subject> subjects;
    for (auto& [name, prefix] : listed_subjects()) {
        const lesson_catalogue catalogue = load_lesson_catalogue(prefix);
        subject listed{std::move(name), prefix, {}};
        for (auto n = catalogue.numbers.begin() + 1; n != catalogue.numbers.end(); ++n)
            listed.lessons.push_back({*n, lesson_title(prefix, *n)});
        subjects.push_back(std::move(listed));
    }
    return subjects;
}

std::vector<player> course_players() {
    std::vector<player> players;
    for (const std::string& file : files().find("PLR.*")) {
        // Only the file the programs name "PLR.%d" for a player number is a player's file:
        // "PLR.03" or a number past the largest names no student of the roster.
        const std::string extension = file.substr(file.find('.') + 1);
        const int number = decimal_value(extension);
        if (number < 1 || extension != std::to_string(number)) continue;
        auto f = files().open(file, file_mode::read);
        if (!f) continue;
        player p;
        p.number = number;
        std::string line;
        if (!read_line(line, score_line_length, *f)) continue;
        p.name = split_fields(line, ',').front();
        while (read_line(line, score_line_length, *f))
            if (!line.empty()) p.records.push_back(split_fields(line, ','));
        players.push_back(std::move(p));
    }
    std::sort(players.begin(), players.end(),
              [](const player& a, const player& b) { return a.number < b.number; });
    return players;
}

// "11/2/2026" as "2026-11-02"; any other text as it is.
std::string iso_date(const std::string& date) {
    static const std::regex us(R"((\d{1,2})/(\d{1,2})/(\d{4}))");
    std::smatch m;
    if (!std::regex_match(date, m, us)) return date;
    const int month = std::stoi(m[1]), day = std::stoi(m[2]);
    if (month < 1 || month > 12 || day < 1 || day > 31) return date;
    char text[11];
    std::snprintf(text, sizeof text, "%s-%02d-%02d", m[3].str().c_str(), month, day);
    return text;
}

std::string field(const std::vector<std::string>& record, std::size_t i) {
    return i < record.size() ? record[i] : std::string();
}

} // namespace

std::string write_scores_csv() {
    csv_table table;
    table.row({std::begin(score_columns), std::end(score_columns)});
    const std::vector<subject> subjects = course_subjects();
    std::map<std::string, std::string> subject_names; // prefix -> the first subject's name
    for (const subject& s : subjects) subject_names.emplace(s.prefix, s.name);
    for (const player& p : course_players()) {
        std::vector<bool> listed(p.records.size(), false);
        const std::string name = from_lesson_text(p.name);
        auto add = [&](const std::string& subject_name, const std::string& prefix,
                       const std::string& lesson, const std::string& title,
                       const std::vector<std::string>* record) {
            std::vector<std::string> row = {std::to_string(p.number), name,
                                            from_lesson_text(subject_name),
                                            from_lesson_text(prefix), lesson,
                                            from_lesson_text(title)};
            for (std::size_t i = 2; i < 8; ++i) {
                const std::string value = record ? field(*record, i) : std::string();
                row.push_back(i == 2 || i == 4 ? iso_date(value) : from_lesson_text(value));
            }
            table.row(row);
        };
        // The player's records by prefix and lesson number, in file order: each catalogued
        // lesson takes the first one not taken yet.
        std::map<std::pair<std::string, int>, std::deque<std::size_t>> unlisted;
        for (std::size_t i = 0; i < p.records.size(); ++i)
            if (p.records[i].size() >= 2)
                unlisted[{p.records[i][0], decimal_value(p.records[i][1])}].push_back(i);
        for (const subject& s : subjects) {
            for (const catalogued_lesson& lesson : s.lessons) {
                const std::vector<std::string>* record = nullptr;
                const auto found = unlisted.find({s.prefix, lesson.number});
                if (found != unlisted.end() && !found->second.empty()) {
                    listed[found->second.front()] = true;
                    record = &p.records[found->second.front()];
                    found->second.pop_front();
                }
                add(s.name, s.prefix, std::to_string(lesson.number), lesson.title, record);
            }
        }
        for (std::size_t i = 0; i < p.records.size(); ++i) {
            if (listed[i]) continue;
            const auto& record = p.records[i];
            const auto known = subject_names.find(record[0]);
            add(known == subject_names.end() ? std::string() : known->second, record[0],
                field(record, 1), lesson_title(record[0], decimal_value(field(record, 1))),
                &record);
        }
    }
    return table.text();
}

} // namespace tq::interop
