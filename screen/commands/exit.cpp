// EXIT,key=action,...: key actions of the top window (A or V end input, P N U D move).
#include "screen/commands/arguments.h"
#include "screen/commands/command.h"

namespace tq::screen {

void command_exit(screen_model& screen, std::string_view arguments, command_result&) {
    window* w = screen.top();
    if (!w) return;
    for (std::string_view item : split_commas(arguments))
        if (auto action = parse_key_action(trimmed(item))) w->keys.push_back(*action);
    // Keep the list short when a loop sends the same EXIT on every pass: only the last
    // action of each key counts.
    std::vector<key_action> kept;
    for (auto it = w->keys.rbegin(); it != w->keys.rend(); ++it) {
        bool seen = false;
        for (const auto& k : kept) seen = seen || k.key == it->key;
        if (!seen) kept.insert(kept.begin(), *it);
    }
    w->keys = std::move(kept);
}

} // namespace tq::screen
