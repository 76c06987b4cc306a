// The headless front end: plays a session script against the program, checks the screen at
// every wait for input, and can dump each new screen as text and PNG.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "screen/front_end.h"
#include "screen/headless/script.h"

namespace tq::screen {

class headless_front_end : public front_end {
public:
    /// `dump_dir` empty: no dumps.
    headless_front_end(std::vector<script_step> steps, std::filesystem::path dump_dir);

    void draw(const screen_model& screen) override;
    std::optional<input_event> next_event(const screen_model& screen, int timeout_ms) override;
    std::optional<input_event> busy(const screen_model& screen) override;
    /// The key of a `press` step when the script has reached one (the checks before it
    /// holding on the screen as it is now).
    std::optional<key_press> key_while_busy(const screen_model& screen) override;
    /// Shown on the bottom line of the checks and dumps until `pause` steps let the
    /// notice's time pass.
    void notice(const std::string& text) override;

    /// After the program ended with `status`: runs the steps left (an `end` and file checks)
    /// and gives tqscreen's exit status: 0 when the whole script passed.
    int conclude(int status);
    /// Messages of the failures (also written to standard error).
    const std::vector<std::string>& failures() const { return failures_; }

private:
    void fail(const script_step* step, const std::string& why, const screen_model* screen);
    bool check(const script_step& step, const screen_model& screen);
    bool check_file(const script_step& step);
    void dump(const screen_model& screen, const std::string& name);
    void dump_if_new(const screen_model& screen);
    /// Everything the user sees: the characters, colours and picture tiles of every cell,
    /// and the text cursor.
    struct shown_screen {
        std::vector<cell> cells;
        int caret_row = 0, caret_column = 0;
        explicit shown_screen(const screen_model& screen);
        shown_screen() = default;
        bool operator==(const shown_screen&) const = default;
    };
    /// The screen as the user sees it: the model with the notice over its bottom line.
    const screen_model& shown(const screen_model& screen) const;
    key_press take_key(const script_step& step);
    /// Keeps the screen an action is given at, for a later "changed" step (if the script has one).
    void remember_before_action(const screen_model& screen);

    std::vector<script_step> steps_;
    std::size_t next_ = 0;
    std::size_t key_in_step_ = 0;
    std::filesystem::path dump_dir_;
    int dumps_ = 0;
    std::string last_dumped_;
    bool checks_changes_;         // the script has a "changed" step
    shown_screen before_action_; // the screen the last action was given at
    std::vector<std::string> failures_;
    bool failed_ = false;
    double timeout_seconds_ = 10;
    std::chrono::steady_clock::time_point busy_since_;
    bool busy_ = false;
    std::string notice_;
    double notice_left_ = 0; // seconds of session time
    mutable std::optional<screen_model> noticed_; // the screen with the notice, while one shows
};

/// Whether the lines stand on the screen one under the other, starting in the same column.
bool block_on_screen(const std::vector<std::string>& lines, const std::string& screen_text);

} // namespace tq::screen
