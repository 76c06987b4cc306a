// Scores as CSV: the player files read one at a time, one row a lesson, the rows written out
// in pieces as they are made.
#include "interop/scores_csv.h"

#include <algorithm>
#include <map>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/lesson_catalogue.h"
#include "data/lesson_file.h"
#include "data/player_file.h"
#include "data/subjects.h"
#include "interop/csv_table.h"
#include "interop/lesson_text.h"
#include "interop/score_date.h"
#include "platform/line_reader.h"
#include "platform/machine.h"
#include "text/numbers.h"
#include "text/text_utils.h"

namespace tq::interop {

namespace {

// Builds one CSV table with a row for each player and catalogued lesson, whether or not the player
// has a score there. write_scores_csv loads the subjects with their lesson titles once, then goes
// through the players in number order and matches each one's records to the lessons. Records that
// match no lesson get rows of their own after these, so no score read from a player's file is
// lost. Course texts stay in code page 437 while they are compared and are converted to UTF-8 only
// as a row is made.
constexpr int score_line_length = 140;

// The rows gathered before they are written: few large writes, and little memory held.
constexpr std::size_t piece_size = 1 << 16;

// A lesson file that cannot be read gives an empty title, so the row is still written.
std::string lesson_title(const std::string& prefix, int number) {
    const auto lesson = read_lesson_file(lesson_file_name(prefix, number));
    return lesson ? lesson->title : std::string();
}

// The subject, prefix, lesson and title fields of a row, in UTF-8, quoted and joined.
std::string lesson_fields(const std::string& subject_name, const std::string& prefix,
                          const std::string& lesson, const std::string& title) {
    return csv_field(from_lesson_text(subject_name)) + ',' + csv_field(from_lesson_text(prefix)) +
           ',' + csv_field(lesson) + ',' + csv_field(from_lesson_text(title));
}

struct catalogued_lesson {
    int number;
    std::string fields; // made once, for all the players
};

struct subject {
    std::string name, prefix;
    std::vector<catalogued_lesson> lessons;
};

std::vector<subject> course_subjects() {
    std::vector<subject> subjects;
    for (auto& [name, prefix] : listed_subjects()) {
        const lesson_catalogue catalogue = load_lesson_catalogue(prefix);
        subject listed{std::move(name), prefix, {}};
        for (auto n = catalogue.numbers.begin() + 1; n != catalogue.numbers.end(); ++n)
            listed.lessons.push_back({*n, lesson_fields(listed.name, prefix, std::to_string(*n),
                                                        lesson_title(prefix, *n))});
        subjects.push_back(std::move(listed));
    }
    return subjects;
}

// The player numbers of the course, ascending. Only the file the programs name "PLR.%d" for a
// player number is a player's file: "PLR.03" or a number past the largest names no student of
// the roster.
std::vector<int> player_numbers() {
    std::vector<int> numbers;
    for (const std::string& file : files().find("PLR.*")) {
        const std::string extension = file.substr(file.find('.') + 1);
        const int number = decimal_value(extension);
        if (number >= 1 && extension == std::to_string(number)) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A score record: the fields of one line after the header.
using record = std::span<const std::string_view>;

// One player file, its storage kept for the next one.
class player {
public:
    // Reads the player file of that number; false when it cannot be opened or has no header
    // line.
    bool read(int number) {
        auto f = files().open(player_file_name(number), file_mode::read);
        if (!f) return false;
        text_.clear();
        char block[1 << 14];
        for (std::size_t n; (n = f->read(block, sizeof block)) > 0;) text_.append(block, n);
        text_cursor bytes{text_};
        std::string line;
        if (!read_line(line, score_line_length, bytes)) return false;
        fields = csv_field(std::to_string(number)) + ',' +
                 csv_field(from_lesson_text(split_fields(line, ',').front()));
        // The lines are never longer than the text they come from, so the views into them
        // stay where they are.
        lines_.clear();
        lines_.reserve(text_.size());
        field_views_.clear();
        std::vector<std::pair<std::size_t, std::size_t>> spans; // first field, count
        while (read_line(line, score_line_length, bytes)) {
            if (line.empty()) continue;
            const std::size_t at = lines_.size();
            lines_ += line;
            const std::size_t first = field_views_.size();
            const std::string_view text = std::string_view(lines_).substr(at);
            spans.emplace_back(first, split_field_views(text, ',', field_views_));
        }
        records.clear();
        for (const auto& [first, count] : spans)
            records.emplace_back(field_views_.data() + first, count);
        return true;
    }

    std::string fields;          // the player and student fields of his rows, quoted and joined
    std::vector<record> records; // in file order

private:
    std::string text_;  // the file as text mode reads it
    std::string lines_; // the lines after the header, one after another
    std::vector<std::string_view> field_views_;
};

// A player's records of two fields or more by prefix and lesson number, in file order within
// each: a catalogued lesson takes the first of its own not taken yet.
class record_finder {
public:
    explicit record_finder(const player& p) : taken_(p.records.size(), false) {
        for (std::size_t i = 0; i < p.records.size(); ++i)
            if (p.records[i].size() >= 2)
                keys_.push_back({decimal_value(p.records[i][1]), p.records[i][0], i});
        std::sort(keys_.begin(), keys_.end());
    }

    // The record the lesson takes; no fields when it has none left.
    record take(const player& p, std::string_view prefix, int lesson) {
        for (auto k = std::lower_bound(keys_.begin(), keys_.end(), key{lesson, prefix, 0});
             k != keys_.end() && k->lesson == lesson && k->prefix == prefix; ++k) {
            if (taken_[k->index]) continue;
            taken_[k->index] = true;
            return p.records[k->index];
        }
        return {};
    }

    bool taken(std::size_t index) const { return taken_[index]; }

private:
    struct key {
        int lesson;
        std::string_view prefix;
        std::size_t index;
        bool operator<(const key& other) const {
            return std::tie(lesson, prefix, index) <
                   std::tie(other.lesson, other.prefix, other.index);
        }
    };
    std::vector<key> keys_;
    std::vector<bool> taken_;
};

// One row: the player's fields, the lesson's, and the score fields of the record (dates as
// YYYY-MM-DD), empty when there is none.
void add_row(csv_table& table, const player& p, std::string_view lesson, record r) {
    table.quoted(p.fields);
    table.quoted(lesson);
    for (std::size_t i = 2; i < 8; ++i) {
        const std::string_view value = i < r.size() ? r[i] : std::string_view();
        table.field(i == 2 || i == 4 ? iso_date(value) : from_lesson_text(value));
    }
    table.end_row();
}

} // namespace

bool write_scores_csv(std::ostream& out) {
    csv_table table;
    for (const char* column : score_columns) table.field(column);
    table.end_row();
    const std::vector<subject> subjects = course_subjects();
    std::map<std::string_view, std::string_view> subject_names; // prefix -> first subject's name
    for (const subject& s : subjects) subject_names.emplace(s.prefix, s.name);
    player p;
    for (const int number : player_numbers()) {
        if (!p.read(number)) continue;
        record_finder finder(p);
        for (const subject& s : subjects)
            for (const catalogued_lesson& lesson : s.lessons)
                add_row(table, p, lesson.fields, finder.take(p, s.prefix, lesson.number));
        for (std::size_t i = 0; i < p.records.size(); ++i) {
            if (finder.taken(i)) continue;
            const record r = p.records[i];
            const std::string prefix(r[0]), lesson(r.size() > 1 ? r[1] : std::string_view());
            const auto known = subject_names.find(prefix);
            const std::string name(known == subject_names.end() ? "" : known->second);
            const std::string title = lesson_title(prefix, decimal_value(lesson));
            add_row(table, p, lesson_fields(name, prefix, lesson, title), r);
        }
        if (table.text().size() >= piece_size && !table.move_to(out)) return false;
    }
    return table.move_to(out);
}

} // namespace tq::interop
