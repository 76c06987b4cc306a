// The class report of one lesson: what the response log holds about its scored tests, as
// counts that name no student.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/response_log.h"

namespace tq {

struct answer_count {
    std::string answer;
    int count = 0;
};

/// One item of the lesson as the tests asked it.
struct item_report {
    int item = 0;          // its number in the lesson file
    std::string question;  // from the lesson file; empty when the file no longer has the item
    bool typed = false;    // answered by typing (a fill-in item)
    int asked = 0, right = 0;
    /// The share of the tests that asked it answered right (0 to 1).
    double facility = 0;
    /// Kelley's upper-lower index: of the tests that asked the item, ranked by score, the
    /// share right in the top 27 % less the share right in the bottom 27 % (each group at
    /// least one test), from -1 to 1.
    double discrimination = 0;
    std::array<int, 4> chosen{}; // a choice item: how many chose A (the right one) to D
    std::vector<answer_count> common_wrong; // a typed item: the five most common wrong answers
};

struct class_report {
    std::string prefix;
    int lesson = 0;
    std::string title; // of the lesson file
    int tests = 0, students = 0;
    std::array<int, 11> score_counts{}; // tests that scored 0, 10, ... 100
    std::vector<item_report> items;     // the items asked, in lesson file order
};

/// Gathers the report from the responses (a scored test is the run of lines of one time,
/// player, prefix and lesson) and the lesson's file for its title and questions. Linear in
/// the responses; holds one test's lines at a time.
class class_report_builder {
public:
    class_report_builder(std::string_view prefix, int lesson);
    void add(const response_view& response);
    class_report finish();

private:
    struct item_tally {
        std::vector<std::pair<int, bool>> scored; // each test's score and whether it was right
        bool typed = false;
        std::array<int, 4> chosen{};
        std::vector<answer_count> wrong;                       // as first typed
        std::unordered_map<std::string, std::size_t> wrong_at; // its capitals: index in wrong
    };
    struct asked {
        int item;
        bool right, typed;
        char letter;        // a choice
        std::string answer; // typed
    };
    void end_test();

    class_report report_;
    std::vector<item_tally> tallies_; // by item number - 1
    // The test being read: its time and player, and its lines so far.
    std::string current_at_;
    int current_player_ = 0;
    std::vector<asked> current_;
    std::size_t current_size_ = 0; // lines of current_ in use (their strings are reused)
    std::unordered_set<int> players_;
};

/// The report of one lesson from the course folder's response log.
class_report read_class_report(std::string_view prefix, int lesson);

/// A facility or discrimination index as the report shows it: two decimals ("0.67").
std::string index_text(double value);

/// The report as an aligned text table with bars of block characters (code page 437), lines
/// of at most 78 columns: the heading, the score distribution, then each item.
std::vector<std::string> class_report_lines(const class_report& report);

} // namespace tq
