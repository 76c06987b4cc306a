// Type-ahead: matching typed letters and digits against the beginnings of list items.
#include "common/type_ahead.h"

#include <algorithm>

#include "text/text_case.h"

namespace tq {

namespace {

bool is_letter_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// True when the item's letters and digits, in a-z case folded, begin with the typed text.
bool begins_with(std::string_view item, std::string_view typed) {
    std::size_t t = 0;
    for (char c : item) {
        if (t == typed.size()) break;
        if (!is_letter_or_digit(c)) continue;
        if (upper_ascii(c) != upper_ascii(typed[t])) return false;
        ++t;
    }
    return t == typed.size();
}

// The first item from `from` on (round to the top past count) that begins with the text; 0
// when none does.
int find_from(int from, std::string_view typed, const item_list& items, int count) {
    for (int step = 0; step < count; ++step) {
        const int k = (from - 1 + step) % count + 1;
        if (begins_with(items[static_cast<std::size_t>(k)], typed)) return k;
    }
    return 0;
}

std::string make_key_actions() {
    std::string actions;
    for (char c = '0'; c <= '9'; ++c) actions += std::string(",") + c + "=A";
    for (char c = 'A'; c <= 'Z'; ++c) actions += std::string(",") + c + "=A";
    for (char c = 'a'; c <= 'z'; ++c) actions += std::string(",") + c + "=A";
    return actions;
}

} // namespace

bool is_type_ahead_key(std::string_view reply) {
    return reply.size() == 1 && is_letter_or_digit(reply[0]);
}

std::string_view type_ahead_key_actions() {
    static const std::string actions = make_key_actions();
    return actions;
}

int type_ahead::key(char typed, int current, const item_list& items, int count) {
    count = std::min(count, static_cast<int>(items.size()) - 1);
    if (count < 1) {
        typed_.clear();
        return 0;
    }
    const std::string wanted = typed_ + typed;
    const bool same_letter_again =
        wanted.size() > 1 && std::all_of(wanted.begin(), wanted.end(), [&](char c) {
            return upper_ascii(c) == upper_ascii(typed);
        });
    int found = same_letter_again
                    ? find_from(std::clamp(current, 0, count) % count + 1, wanted.substr(0, 1),
                                items, count)
                    : find_from(1, wanted, items, count);
    if (found != 0) {
        typed_ = wanted;
        return found;
    }
    found = find_from(1, std::string(1, typed), items, count);
    typed_ = found != 0 ? std::string(1, typed) : std::string();
    return found;
}

} // namespace tq
