// The response log "tqanswer.log": one line for every item asked in a scored test, kept for
// the class report. It names players by number only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

inline constexpr std::string_view response_log_file = "tqanswer.log";

/// One asked item of a scored test. A line of the log reads
/// "2026-12-21 09:30:00,3,GEO,1,4,wrong,choice,B": when the test was scored, the player
/// number, the subject prefix, the lesson number, the item's number in the lesson file (1 for
/// its first item, at most max_lesson_items), right or wrong, and the answer: "choice" and the
/// letter of the chosen answer in the lesson file's order (A is the right one), or "typed" and
/// the text typed, which runs to the end of the line. A test writes responses that own their
/// texts; a reader gets views of the line it read.
template <class Text> struct basic_response {
    Text scored_at; // "YYYY-MM-DD HH:MM:SS"
    int player = 0;
    Text prefix;
    int lesson = 0;
    int item = 0;
    bool right = false;
    bool typed = false;
    Text answer;
};
using logged_response = basic_response<std::string>;
using response_view = basic_response<std::string_view>;

/// A response as views of the texts of `response`, which must outlive it.
response_view viewed(const logged_response& response);

/// The log line of a response, without its line end.
std::string response_line(const response_view& response);

/// Reads a log line into `response`, whose texts are then views of `line`; false, and
/// `response` unspecified, when the line is not one.
bool parse_response_line(std::string_view line, response_view& response);

/// Appends the lines of one test to the log under the course folder lock, all or none of
/// them in one write. nullopt when written, else why not (plain words).
std::optional<std::string> append_responses(const std::vector<logged_response>& responses);

/// Calls `each` for every well-formed line of the log in order, reading it once in large
/// blocks; lines that are not responses are passed over. A response's texts last until
/// `each` returns. False when the log does not open.
bool read_responses(const std::function<void(const response_view&)>& each);

} // namespace tq
