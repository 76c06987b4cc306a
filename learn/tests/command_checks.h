// Checks over the commands a screen sent to the fake screen manager.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tq::testing {

/// True when the wanted commands were sent in this order, other commands between them allowed.
inline bool sent_in_order(const std::vector<std::string>& commands,
                          std::initializer_list<std::string_view> wanted) {
    auto at = commands.begin();
    for (auto w : wanted) {
        at = std::find(at, commands.end(), w);
        if (at == commands.end()) return false;
        ++at;
    }
    return true;
}

/// How many commands begin with the text.
inline int count_starting(const std::vector<std::string>& commands, std::string_view start) {
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                           [&](const std::string& c) { return c.starts_with(start); }));
}

/// The commands from the first that equals `first` up to and including the next that equals
/// `last`.
inline std::vector<std::string> commands_between(const std::vector<std::string>& commands,
                                                 std::string_view first, std::string_view last) {
    auto from = std::find(commands.begin(), commands.end(), first);
    auto to = std::find(from, commands.end(), last);
    if (to != commands.end()) ++to;
    return {from, to};
}

} // namespace tq::testing
