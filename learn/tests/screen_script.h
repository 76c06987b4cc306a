// Helpers for the student screens' unit tests: the replies one list picker run reads, the
// commands of a message box, and an outline of a command record with each picker run folded
// into the single word "pick".
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fake_screen.h"

namespace tq::testing {

/// A list of command texts.
inline std::vector<std::string> seq(std::initializer_list<std::string> commands) {
    return commands;
}

/// Queues the replies of one picker run over a form with `rows` rows, no "top" marker and no
/// scroll track, ended by `key` with the cursor on `row`.
inline void answer_picker(fake_screen& screen, std::string_view key, int row = 1,
                          int rows = 10) {
    screen.replies({"0", "0", std::to_string(rows)});
    screen.reply(key).reply(std::to_string(row));
}

/// Queues the replies of type-ahead keys in a running picker: each key, then the cursor's row
/// as the picker reads it back.
inline void answer_typing(fake_screen& screen, std::string_view keys, std::string_view row = "1") {
    for (char key : keys) screen.reply(std::string_view(&key, 1)).reply(row);
}

/// Queues the replies of a picker run that only displays.
inline void answer_display_only(fake_screen& screen, int rows = 10) {
    screen.replies({"0", "0", std::to_string(rows)});
}

/// The commands of a message box on the EGA display with the given message lines.
inline std::vector<std::string> message_box_commands(std::string_view title,
                                                     std::initializer_list<std::string> lines) {
    std::vector<std::string> c{"OPTION,EFFECT,INVISIBLE", "OPEN,MESSAGE.AID,10,20",
                               "DISPLAY,TITLE=" + std::string(title), "MERGE,DESP.IMG,10,20",
                               "OPTION,EFFECT,VISIBLE"};
    int i = 0;
    for (const std::string& line : lines)
        c.push_back("DISPLAY,MESSAGE," + std::to_string(++i) + "=" + line);
    c.push_back("SCREEN,INPUT");
    c.push_back("CLOSE");
    return c;
}

inline bool is_picker_command(std::string_view c, std::string_view previous) {
    for (std::string_view prefix :
         {"SCREEN,XVAR,", "DISPLAY,vision", "DISPLAY,top=", "DISPLAY,bottom=", "DISPLAY,ASC",
          "EXIT,ESC=A,FK0=V,RET=V,PGU=A", "SCREEN,FIRST,vision", "SCREEN,RECOVER,vision",
          "SCROLL,", "BEEP"})
        if (c.starts_with(prefix)) return true;
    return c == "SCREEN,INPUT/RC" && previous == "SCREEN,FIRST,vision";
}

/// The commands with every run of list picker commands folded into "pick".
inline std::vector<std::string> outline(const std::vector<std::string>& commands) {
    std::vector<std::string> result;
    std::string_view previous;
    bool in_pick = false;
    for (const std::string& c : commands) {
        const bool pick = is_picker_command(c, previous);
        if (pick && !in_pick) result.push_back("pick");
        if (!pick) result.push_back(c);
        in_pick = pick;
        previous = c;
    }
    return result;
}

/// Appends the items of `tail` to `head` (for building an expected list in parts).
inline std::vector<std::string> operator+(std::vector<std::string> head,
                                          const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

inline bool contains(const std::vector<std::string>& commands, std::string_view command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

} // namespace tq::testing
