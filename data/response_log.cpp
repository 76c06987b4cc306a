// Writing and reading the response log.
#include "data/response_log.h"

#include <array>
#include <charconv>
#include <cstring>

#include "platform/machine.h"

namespace tq {

namespace {

// The seven comma-ended fields at the front of the line, found in one pass, and the line left
// after them; false when it has fewer commas.
bool split_front_fields(std::string_view& line, std::array<std::string_view, 7>& fields) {
    std::size_t start = 0;
    for (auto& field : fields) {
        std::size_t end = start;
        while (end < line.size() && line[end] != ',')
            ++end;
        if (end == line.size()) return false;
        field = line.substr(start, end - start);
        start = end + 1;
    }
    line.remove_prefix(start);
    return true;
}

// Whether the field is exactly this word; the word's length is known here, so the compare is
// a few instructions rather than a library call.
template <std::size_t size> bool is_word(std::string_view field, const char (&word)[size]) {
    return field.size() == size - 1 && std::memcmp(field.data(), word, size - 1) == 0;
}

bool whole_number(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

} // namespace

std::string response_line(const logged_response& r) {
    std::string line = r.scored_at + ',' + std::to_string(r.player) + ',' + r.prefix + ',' +
                       std::to_string(r.lesson) + ',' + std::to_string(r.item) + ',' +
                       (r.right ? "right" : "wrong") + ',' + (r.typed ? "typed" : "choice") + ',';
    for (const char c : r.answer) line += c == '\r' || c == '\n' ? ' ' : c;
    return line;
}

bool parse_response_line(std::string_view line, logged_response& r) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::array<std::string_view, 7> fields;
    if (!split_front_fields(line, fields)) return false;
    const auto [at, player, prefix, lesson, item, result, kind] = fields;
    if (at.empty() || prefix.empty() || !whole_number(player, r.player) ||
        !whole_number(lesson, r.lesson) || !whole_number(item, r.item) || r.item < 1)
        return false;
    r.right = is_word(result, "right");
    r.typed = is_word(kind, "typed");
    if ((!r.right && !is_word(result, "wrong")) || (!r.typed && !is_word(kind, "choice")))
        return false;
    if (!r.typed && (line.size() != 1 || line[0] < 'A' || line[0] > 'D')) return false;
    r.scored_at.assign(at);
    r.prefix.assign(prefix);
    r.answer.assign(line);
    return true;
}

std::optional<std::string> append_responses(const std::vector<logged_response>& responses) {
    std::string bytes;
    for (const auto& r : responses) bytes += response_line(r) + "\r\n";
    const auto lock = files().lock_folder();
    if (!lock) return lock.problem;
    auto log = files().open(response_log_file, file_mode::append, file_kind::binary);
    if (!log) return "the file " + std::string(response_log_file) + " cannot be opened";
    if (!log->put(bytes) || !log->close())
        return "the file " + std::string(response_log_file) + " cannot be written (is the disk full?)";
    return std::nullopt;
}

bool read_responses(const std::function<void(const logged_response&)>& each) {
    auto log = files().open(response_log_file, file_mode::read, file_kind::binary);
    if (!log) return false;
    logged_response r;
    std::vector<char> block(1 << 16);
    std::string partial; // a line that runs over the end of a block
    for (;;) {
        const std::size_t n = log->read(block.data(), block.size());
        std::string_view rest(block.data(), n);
        for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            std::string_view line = rest.substr(0, end);
            if (!partial.empty()) {
                partial.append(line);
                line = partial;
            }
            if (parse_response_line(line, r)) each(r);
            partial.clear();
            rest.remove_prefix(end + 1);
        }
        partial.append(rest);
        if (n == 0) break;
    }
    if (parse_response_line(partial, r)) each(r);
    return true;
}

} // namespace tq
