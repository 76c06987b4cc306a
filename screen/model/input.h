// The input loop of "SCREEN,INPUT" (and "/RC", "/CONTROL"): a cursor over the enabled
// fields and buttons of the top window, editing of input fields, key actions and clicks.
// It is fed one event at a time and says when input ends and with which reply.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screen/model/keys.h"
#include "screen/model/screen_model.h"

namespace tq::screen {

enum class input_kind { plain, rc, control };

class input_loop {
public:
    /// Starts input on the top window at its cursor (input without a window only waits for
    /// keys with an action).
    input_loop(screen_model& screen, input_kind kind);
    /// Feeds a key; the reply when input ends.
    std::optional<std::string> key(const key_press& k);
    /// Feeds a left click at a cell; a double click counts as a click followed by Enter
    /// once "MOUSE,DOUBLECLICK=RET" was sent.
    std::optional<std::string> click(int row, int column, bool double_click = false);
    /// The stop the cursor is on.
    const stop& cursor() const { return cursor_; }

private:
    std::optional<std::string> finish(std::string reply);
    std::optional<std::string> move_to(stop s, bool user_move);
    std::optional<std::string> step(int direction, bool by_element, bool vertical_keys);
    std::vector<stop> stops() const;
    void show_cursor(bool on);
    std::optional<std::string> edit(const key_press& k);
    /// Carries the words that overflow the cursor's element of a wrap array on into the
    /// elements after it, the cursor going with its text; false when the last would overflow.
    bool flow_on(field& f);
    field* current_field();

    screen_model& screen_;
    input_kind kind_;
    // The top window when input began, kept as a pointer into screen_.windows(). It stays
    // valid because no window opens or closes while input lasts: input only edits the
    // window's fields and draws, and whoever holds an input loop runs no command until it
    // has ended (host::run_commands, the command fuzz target's loop).
    window* window_ = nullptr;
    stop cursor_;
    int edit_pos_ = 0;
    bool insert_ = false;
};

} // namespace tq::screen
