// The class report: scored tests gathered from the response log, item statistics, and the
// report as a text table.
#include "data/class_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <span>

#include "data/lesson_file.h"
#include "text/text_case.h"

namespace tq {

namespace {

// Tests in each of Kelley's groups: 27 % of those that asked the item, at least one.
std::size_t group_size(std::size_t tests) {
    // For one test, 0.27 rounds to 0 and is raised to 1; ten tests give 2.7, so 3. With at least
    // one test the group is never larger than the list it is taken from, which finish relies on
    // when it steps g places in from either end.
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(0.27 * static_cast<double>(tests))));
}

// Ranks the tests that asked an item highest score first, equal scores in log order. A score
// is ten points a right answer, so there are no more scores than lines in a test, and a
// counting sort ranks them in linear time.
void rank_by_score(std::vector<std::pair<int, bool>>& scored) {
    std::size_t top = 0; // the highest score / 10
    for (const auto& s : scored) top = std::max(top, static_cast<std::size_t>(s.first / 10));
    // Counts are stored one place to the right of their rank, so that the running sums become
    // start positions; a score of 0 has rank top and needs place top + 1. Scores 30, 10, 30 have
    // ranks 0, 2, 0, counts 0 2 0 1 0 and starts 0 2 2 3 3: the 30s go to places 0 and 1, the 10
    // to place 2.
    std::vector<std::size_t> next(top + 2); // where the next test of each rank goes
    for (const auto& s : scored) ++next[top - static_cast<std::size_t>(s.first / 10) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<std::pair<int, bool>> ranked(scored.size());
    for (const auto& s : scored) ranked[next[top - static_cast<std::size_t>(s.first / 10)]++] = s;
    scored = std::move(ranked);
}

double share_right(auto first, auto last) {
    const auto n = std::distance(first, last);
    const auto right = std::count_if(first, last, [](const auto& s) { return s.second; });
    return n == 0 ? 0.0 : static_cast<double>(right) / static_cast<double>(n);
}

// A bar of full blocks (code page 437 0xDB), one for each `unit` of the value, rounded.
std::string bar(double value, double unit) {
    // The value must not be negative, as the rounded result becomes a length. A facility of 0.67
    // arrives as 13.4 and gives 13 blocks.
    return std::string(static_cast<std::size_t>(std::lround(value / unit)), '\xDB');
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string right_aligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

} // namespace

std::string index_text(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

class_report_builder::class_report_builder(std::string_view prefix, int lesson) {
    report_.prefix = prefix;
    report_.lesson = lesson;
}

// Responses must come in log order, since a change of time or player is what closes a test. Lines
// of other lessons return before that check, so they do not split a test they are mixed with. The
// last test has no line after it and is closed by finish.
void class_report_builder::add(const response_view& r) {
    // Prefixes name files, whose names are found in any case (most lines match as they are).
    if (r.lesson != report_.lesson ||
        (r.prefix != report_.prefix && !same_ignoring_case(r.prefix, report_.prefix)))
        return;
    if (current_size_ > 0 && (current_at_ != r.scored_at || current_player_ != r.player)) end_test();
    if (current_size_ == 0) {
        current_at_ = r.scored_at;
        current_player_ = r.player;
    }
    if (current_size_ == current_.size()) current_.emplace_back();
    // Taken only after the list has grown, because growing it can move the elements.
    asked& a = current_[current_size_++];
    a.item = r.item;
    a.right = r.right;
    a.typed = r.typed;
    // Only the member that fits the kind of item is set; the other may still hold what an earlier
    // test left in this slot, so typed has to be checked before either is read.
    if (r.typed)
        a.answer = r.answer;
    else
        a.letter = r.answer[0];
}

// Works in two passes, because each item's record carries the score of the whole test, which is
// known only when its last line is in.
void class_report_builder::end_test() {
    if (current_size_ == 0) return;
    const auto lines = std::span(current_).first(current_size_);
    int score = 0;
    for (const auto& a : lines) score += a.right ? 10 : 0;
    ++report_.tests;
    // A score of 70 counts in place 7. Twelve right answers make 120, which counts with the 100s
    // here, while the items below are still ranked by the full 120.
    ++report_.score_counts[static_cast<std::size_t>(std::min(score, 100) / 10)];
    players_.insert(current_player_);
    for (const auto& a : lines) {
        // Item numbers start at 1. If item 12 comes first, twelve tallies are made, and those that
        // no test fills are left out by finish.
        if (static_cast<std::size_t>(a.item) > tallies_.size()) tallies_.resize(static_cast<std::size_t>(a.item));
        item_tally& t = tallies_[static_cast<std::size_t>(a.item - 1)];
        t.scored.emplace_back(score, a.right);
        // The latest test decides the kind, and with it whether the report shows the choices or
        // the wrong answers.
        t.typed = a.typed;
        if (!a.typed) {
            ++t.chosen[static_cast<std::size_t>(a.letter - 'A')];
        } else if (!a.right) {
            std::string folded = upper_ascii(a.answer);
            // The size passed here is the index the answer will have if it is new. With "Paris" at
            // index 0, a later "PARIS" folds to the same key, adds nothing and raises the count of
            // "Paris".
            const auto [at, added] = t.wrong_at.try_emplace(std::move(folded), t.wrong.size());
            if (added)
                t.wrong.push_back({a.answer, 1});
            else
                ++t.wrong[at->second].count;
        }
    }
    current_size_ = 0;
}

// Can be called once only: it closes the last test and then moves the report and the wrong answers
// out of the builder. Without a lesson file the counts are still reported, with the title and
// questions left empty.
class_report class_report_builder::finish() {
    end_test();
    report_.students = static_cast<int>(players_.size());
    const auto lesson = read_lesson_file(lesson_file_name(report_.prefix, report_.lesson));
    if (lesson) report_.title = lesson->title;
    for (std::size_t i = 0; i < tallies_.size(); ++i) {
        item_tally& t = tallies_[i];
        if (t.scored.empty()) continue;
        item_report item;
        item.item = static_cast<int>(i + 1);
        if (lesson && i < lesson->items.size()) item.question = lesson->items[i].question;
        item.typed = t.typed;
        item.asked = static_cast<int>(t.scored.size());
        item.right = static_cast<int>(std::count_if(t.scored.begin(), t.scored.end(),
                                                    [](const auto& s) { return s.second; }));
        // The division is safe from zero because items without tests were skipped above.
        item.facility = static_cast<double>(item.right) / item.asked;
        rank_by_score(t.scored);
        const auto g = static_cast<std::ptrdiff_t>(group_size(t.scored.size()));
        // With ten tests g is 3: if all of the top three and one of the bottom three were right,
        // the index is 1.00 - 0.33 = 0.67. With a single test both groups are that test and the
        // index is 0.
        item.discrimination = share_right(t.scored.begin(), t.scored.begin() + g) -
                              share_right(t.scored.end() - g, t.scored.end());
        item.chosen = t.chosen;
        // Equal counts stay in the order first typed. Sorting makes the indexes in wrong_at stale,
        // so it has to wait until no more tests are tallied.
        std::stable_sort(t.wrong.begin(), t.wrong.end(),
                         [](const answer_count& a, const answer_count& b) { return a.count > b.count; });
        if (t.wrong.size() > 5) t.wrong.resize(5);
        item.common_wrong = std::move(t.wrong);
        report_.items.push_back(std::move(item));
    }
    return std::move(report_);
}

class_report read_class_report(std::string_view prefix, int lesson) {
    class_report_builder builder(prefix, lesson);
    read_responses([&](const response_view& r) { builder.add(r); });
    return builder.finish();
}

std::vector<std::string> class_report_lines(const class_report& report) {
    std::vector<std::string> lines;
    lines.push_back("CLASS REPORT: " + report.prefix + " lesson " + std::to_string(report.lesson) +
                    (report.title.empty() ? "" : ", " + report.title));
    lines.push_back(std::to_string(report.tests) + (report.tests == 1 ? " test by " : " tests by ") +
                    std::to_string(report.students) +
                    (report.students == 1 ? " student" : " students"));
    lines.emplace_back();
    lines.push_back("Score  Tests");
    const int most = *std::max_element(report.score_counts.begin(), report.score_counts.end());
    // The longest bar is held to 60 blocks: with 120 tests at one score, a block stands for two
    // tests.
    const double per_block = most > 60 ? most / 60.0 : 1.0;
    for (int s = 100; s >= 0; s -= 10) {
        const int n = report.score_counts[static_cast<std::size_t>(s / 10)];
        // A longer run of the same character compares greater, so max keeps the bar unless it is
        // empty. One test at five tests a block rounds to no blocks and still shows one.
        lines.push_back(right_aligned(std::to_string(s), 5) + right_aligned(std::to_string(n), 7) +
                        (n ? "  " + std::max(bar(n, per_block), std::string(1, '\xDB')) : ""));
    }
    lines.emplace_back();
    lines.push_back("Item  Asked  Right  Facility  Discrimination");
    for (const auto& item : report.items) {
        lines.emplace_back();
        lines.push_back(right_aligned(std::to_string(item.item), 4) +
                        right_aligned(std::to_string(item.asked), 7) +
                        right_aligned(std::to_string(item.right), 7) +
                        right_aligned(index_text(item.facility), 10) +
                        right_aligned(index_text(item.discrimination), 16) + "  " +
                        bar(item.facility * 20, 1));
        // Six spaces and 72 characters fill the 78 columns.
        lines.push_back("      " + (item.question.empty() ? std::string("(no longer in the lesson)")
                                                           : item.question.substr(0, 72)));
        if (!item.typed) {
            std::string chosen = "      Chosen:";
            for (int k = 0; k < 4; ++k)
                chosen += std::string("  ") + char('A' + k) + (k == 0 ? " (right) " : " ") +
                          std::to_string(item.chosen[static_cast<std::size_t>(k)]);
            lines.push_back(chosen);
        } else if (!item.common_wrong.empty()) {
            lines.push_back("      Most common wrong answers:");
            for (const auto& w : item.common_wrong)
                lines.push_back("        " + padded(right_aligned(std::to_string(w.count), 4), 6) +
                                w.answer.substr(0, 62));
        }
    }
    return lines;
}

} // namespace tq
