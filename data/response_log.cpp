// Writing and reading the response log.
#include "data/response_log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "data/lesson_file.h"
#include "platform/machine.h"
#include "text/numbers.h"

namespace tq {

namespace {

constexpr std::size_t front_fields = 7;

#ifdef __SSE2__
// Bit i set where byte i of the line's first 64 (at least 16) is a comma, compared sixteen
// at a time; a last piece shorter than sixteen is compared as the line's last sixteen bytes.
std::uint64_t commas_in_front(std::string_view line) {
    const __m128i comma = _mm_set1_epi8(',');
    const auto commas_at = [&](std::size_t i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
        return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma)))};
    };
    const std::size_t front = std::min<std::size_t>(line.size(), 64);
    std::uint64_t commas = 0;
    std::size_t i = 0;
    for (; i + 16 <= front; i += 16) commas |= commas_at(i) << i;
    if (i < front) commas |= commas_at(front - 16) >> (i + 16 - front) << i;
    return commas;
}
#endif

// Where the line's first seven commas are; false when it has fewer. A log line's front fields
// are short, so their commas are nearly always among the first 64 bytes.
bool find_front_commas(std::string_view line, std::array<std::size_t, front_fields>& ends) {
#ifdef __SSE2__
    if (line.size() >= 16) {
        std::uint64_t commas = commas_in_front(line);
        std::size_t found = 0;
        for (; found < front_fields && commas != 0; ++found, commas &= commas - 1)
            ends[found] = static_cast<std::size_t>(std::countr_zero(commas));
        if (found == front_fields) return true;
        if (line.size() <= 64) return false;
    }
#endif
    std::size_t at = 0;
    for (auto& end : ends) {
        at = line.find(',', at);
        if (at == std::string_view::npos) return false;
        end = at++;
    }
    return true;
}

// Whether the field is exactly this word of up to eight letters, compared as one number: the
// copies are of a known length, so they are a load or two rather than a library call.
template <std::size_t size> bool is_word(std::string_view field, const char (&word)[size]) {
    static_assert(size - 1 <= sizeof(std::uint64_t));
    if (field.size() != size - 1) return false;
    std::uint64_t text = 0, wanted = 0;
    std::memcpy(&text, field.data(), size - 1);
    std::memcpy(&wanted, word, size - 1);
    return text == wanted;
}

} // namespace

response_view viewed(const logged_response& r) {
    return {r.scored_at, r.player, r.prefix, r.lesson, r.item, r.right, r.typed, r.answer};
}

std::string response_line(const response_view& r) {
    std::string line = std::string(r.scored_at) + ',' + std::to_string(r.player) + ',' +
                       std::string(r.prefix) + ',' + std::to_string(r.lesson) + ',' +
                       std::to_string(r.item) + ',' + (r.right ? "right" : "wrong") + ',' +
                       (r.typed ? "typed" : "choice") + ',';
    for (const char c : r.answer) line += c == '\r' || c == '\n' ? ' ' : c;
    return line;
}

bool parse_response_line(std::string_view line, response_view& r) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::array<std::size_t, front_fields> ends;
    if (!find_front_commas(line, ends)) return false;
    // Field f runs from the comma before it to its own.
    const auto field = [&](std::size_t f) {
        const std::size_t start = f == 0 ? 0 : ends[f - 1] + 1;
        return std::string_view(line.data() + start, ends[f] - start);
    };
    const std::string_view at = field(0), prefix = field(2), result = field(5), kind = field(6);
    const std::string_view player = field(1), lesson = field(3), item = field(4);
    line.remove_prefix(ends[front_fields - 1] + 1);
    const auto player_number = digits_value(player), lesson_number = digits_value(lesson),
               item_number = digits_value(item);
    if (at.empty() || prefix.empty() || !player_number || !lesson_number || !item_number ||
        *item_number < 1 || *item_number > max_lesson_items)
        return false;
    r.player = *player_number;
    r.lesson = *lesson_number;
    r.item = *item_number;
    r.right = is_word(result, "right");
    r.typed = is_word(kind, "typed");
    if ((!r.right && !is_word(result, "wrong")) || (!r.typed && !is_word(kind, "choice")))
        return false;
    if (!r.typed && (line.size() != 1 || line[0] < 'A' || line[0] > 'D')) return false;
    r.scored_at = at;
    r.prefix = prefix;
    r.answer = line;
    return true;
}

std::optional<std::string> append_responses(const std::vector<logged_response>& responses) {
    std::string bytes;
    for (const auto& r : responses) bytes += response_line(viewed(r)) + "\r\n";
    const auto lock = files().lock_folder();
    if (!lock) return lock.problem;
    auto log = files().open(response_log_file, file_mode::append, file_kind::binary);
    if (!log) return "the file " + std::string(response_log_file) + " cannot be opened";
    if (!log->put(bytes) || !log->close())
        return "the file " + std::string(response_log_file) + " cannot be written (is the disk full?)";
    return std::nullopt;
}

bool read_responses(const std::function<void(const response_view&)>& each) {
    auto log = files().open(response_log_file, file_mode::read, file_kind::binary);
    if (!log) return false;
    response_view r;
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
