// Playing a session script: actions at the program's waits for input, checks of the screen.
#include "screen/headless/headless_front_end.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "screen/model/cp437.h"
#include "screen/model/pixels.h"

namespace tq::screen {

namespace {

std::vector<std::u32string> screen_rows(const std::string& text) {
    std::vector<std::u32string> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The model's own text, always valid UTF-8.
        std::u32string row = utf8_code_points(line).value_or(std::u32string());
        row.resize(columns, U' ');
        rows.push_back(row);
    }
    return rows;
}

// Whether a check of the screen's text holds; nullopt for a step that is no such check.
std::optional<bool> text_check_holds(const script_step& step, const std::string& text) {
    // A single text goes through the same search as a one-line block. A wait is judged here just
    // like an expect; its time limit is kept by busy().
    switch (step.type) {
    case script_step::kind::wait:
    case script_step::kind::expect: return block_on_screen({step.text}, text);
    case script_step::kind::expect_not: return !block_on_screen({step.text}, text);
    case script_step::kind::block: return block_on_screen(step.lines, text);
    default: return std::nullopt;
    }
}

// The answer for the script's own quit as well as after a failure, so the program is led to its
// end either way.
input_event quit_event() {
    input_event e;
    e.type = input_event::kind::quit;
    return e;
}

} // namespace

// Finds the first line anywhere, then asks for the others at that same column in the rows below.
// For {"ab", "cd"} with "ab" at column index 4 of a row, "cd" must start at index 4 of the next
// row; if not, the search goes on one column to the right. Matching is by code points, so a
// character of several bytes still counts as one column.
bool block_on_screen(const std::vector<std::string>& lines, const std::string& screen_text) {
    auto shown = screen_rows(screen_text);
    std::vector<std::u32string> want;
    for (const auto& l : lines) {
        auto code_points = utf8_code_points(l);
        if (!code_points) return false; // a text no screen shows
        want.push_back(std::move(*code_points));
    }
    // No lines hold on any screen; this must be settled before want[0] is used below.
    if (want.empty()) return true;
    // The sum keeps the unsigned arithmetic from wrapping when the block has more lines than the
    // screen, which then simply fails to match.
    for (std::size_t r = 0; r + want.size() <= shown.size(); ++r) {
        for (std::size_t c = shown[r].find(want[0]); c != std::u32string::npos; c = shown[r].find(want[0], c + 1)) {
            bool all = true;
            for (std::size_t i = 1; i < want.size() && all; ++i)
                all = c + want[i].size() <= columns && shown[r + i].compare(c, want[i].size(), want[i]) == 0;
            if (all) return true;
        }
    }
    return false;
}

// The search for a "changed" step reads steps_, not the parameter, which has been moved from by
// then; this relies on steps_ being declared before checks_changes_.
headless_front_end::headless_front_end(std::vector<script_step> steps, std::filesystem::path dump_dir)
    : steps_(std::move(steps)), dump_dir_(std::move(dump_dir)),
      checks_changes_(std::any_of(steps_.begin(), steps_.end(), [](const script_step& s) {
          return s.type == script_step::kind::changed;
      })) {
    // Made once here because opening a dump file does not create its directory.
    if (!dump_dir_.empty()) std::filesystem::create_directories(dump_dir_);
}

// Nothing to do: the screen is looked at when the program waits for input or checks for a key, not
// when it is drawn.
void headless_front_end::draw(const screen_model&) {}

// The first failure settles the session: failed_ is never cleared, next_event then answers with
// quit, and key_while_busy gives no more keys. A null step leaves out the line number, a null
// screen the picture of the screen.
void headless_front_end::fail(const script_step* step, const std::string& why, const screen_model* screen) {
    std::string message = step ? "line " + std::to_string(step->line_number) + ": " + why : why;
    failures_.push_back(message);
    failed_ = true;
    std::cerr << "session failed: " << message << "\n";
    if (screen) std::cerr << "screen:\n" << screen->to_string();
}

// While a notice shows, the result refers to noticed_, which the next call overwrites, so don't
// keep it across calls.
const screen_model& headless_front_end::shown(const screen_model& screen) const {
    if (notice_.empty()) return screen;
    noticed_ = with_notice(screen, notice_); // a copy only while a notice shows
    return *noticed_;
}

// A new notice replaces the old one and starts its time afresh. The time runs down only in pause
// steps, not by the clock, so a script gives the same result on a slow machine.
void headless_front_end::notice(const std::string& text) {
    notice_ = text.substr(0, columns);
    notice_left_ = notice_ms / 1000.0;
}

void headless_front_end::dump(const screen_model& model, const std::string& name) {
    if (dump_dir_.empty()) return;
    const screen_model& screen = shown(model);
    std::ofstream(dump_dir_ / (name + ".txt")) << screen.to_string();
    write_png(render_screen(screen), dump_dir_ / (name + ".png"));
}

// Compares text only, so a change of colour or of the caret alone makes no new dump.
void headless_front_end::dump_if_new(const screen_model& screen) {
    if (dump_dir_.empty()) return;
    std::string text = shown(screen).to_string();
    // The count lets the first dump through even if its text equals the initial last_dumped_.
    if (text == last_dumped_ && dumps_ > 0) return;
    last_dumped_ = text;
    char name[16];
    // Padded to three digits so that the names sort in session order: the first pair is 001.txt
    // and 001.png.
    std::snprintf(name, sizeof name, "%03d", ++dumps_);
    dump(screen, name);
}

bool headless_front_end::check_file(const script_step& step) {
    std::ifstream in(step.name, std::ios::binary);
    if (step.text == "missing") {
        if (in) fail(&step, "file " + step.name + " exists", nullptr);
        return !in;
    }
    if (!in) {
        fail(&step, "file " + step.name + " is missing", nullptr);
        return false;
    }
    if (!step.file_must_contain) return true;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (bytes.str().find(step.text) == std::string::npos) {
        fail(&step, "file " + step.name + " does not hold \"" + step.text + "\"", nullptr);
        return false;
    }
    return true;
}

// Taken cell by cell rather than as text, so that a change of colour alone also counts as a
// change. A default-built one has no cells and therefore equals no real screen.
headless_front_end::shown_screen::shown_screen(const screen_model& screen)
    : caret_row(screen.caret_row), caret_column(screen.caret_column) {
    cells.reserve(rows * columns);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) cells.push_back(screen.cell_shown(r, c));
}

// Runs one step that needs no answer to the program. It doesn't move next_: the caller steps on
// after true, while false means fail() has been called.
bool headless_front_end::check(const script_step& step, const screen_model& model) {
    const screen_model& screen = shown(model);
    std::string text = screen.to_string();
    switch (step.type) {
    case script_step::kind::wait:
    case script_step::kind::expect:
        // text_check_holds gives a value for each kind that dereferences it here, so the optional
        // is never empty.
        if (*text_check_holds(step, text)) return true;
        fail(&step, "\"" + step.text + "\" is not on the screen", &screen);
        return false;
    case script_step::kind::expect_not:
        if (*text_check_holds(step, text)) return true;
        fail(&step, "\"" + step.text + "\" is on the screen", &screen);
        return false;
    case script_step::kind::block:
        if (*text_check_holds(step, text)) return true;
        fail(&step, "the expected lines are not on the screen", &screen);
        return false;
    case script_step::kind::changed:
        if (shown_screen(screen) != before_action_) return true;
        fail(&step, "the screen did not change after the last action", &screen);
        return false;
    case script_step::kind::dump: dump(screen, step.name); return true;
    case script_step::kind::timeout: timeout_seconds_ = step.seconds; return true;
    case script_step::kind::pause:
        // With 1.5 seconds left, "pause 1" keeps the notice and a second "pause 1" clears it.
        notice_left_ -= step.seconds;
        if (notice_left_ <= 0) notice_.clear();
        return true;
    case script_step::kind::file: return check_file(step);
    default: return true;
    }
}

// Works through the checks at the current wait, all against the same screen, until a step yields
// an event for the program. The timeout is ignored because the script always has its answer ready.
std::optional<input_event> headless_front_end::next_event(const screen_model& screen, int) {
    // The program has reached a wait, so the next busy() call starts a new time limit.
    busy_ = false;
    if (failed_) return quit_event();
    dump_if_new(screen);
    while (next_ < steps_.size()) {
        const script_step& step = steps_[next_];
        input_event event;
        switch (step.type) {
        case script_step::kind::key:
            remember_before_action(screen);
            // take_key moves next_ itself, and only after the step's last key; a step with two
            // keys therefore serves two waits.
            event.key = take_key(step);
            return event;
        case script_step::kind::click:
        case script_step::kind::double_click:
        case script_step::kind::move: {
            event.type = step.type == script_step::kind::click ? input_event::kind::click
                         : step.type == script_step::kind::move ? input_event::kind::mouse_move
                                                                : input_event::kind::double_click;
            remember_before_action(screen);
            event.row = step.row;
            event.column = step.column;
            if (!step.name.empty()) {
                auto& model = const_cast<screen_model&>(screen);
                // A field is preferred to a button of the same name. An element beyond the field's
                // count, such as 5 of 3, falls through to the button search and then to the
                // failure.
                if (field_ref f = model.find_field(step.name); f && step.element <= f.target->count) {
                    event.row = f.target->element_row(step.element);
                    event.column = f.target->element_column(step.element);
                } else if (button* b = model.find_button(step.name)) {
                    event.row = b->place.row;
                    event.column = b->place.column;
                } else {
                    fail(&step, "no field or button " + step.name + " on the screen", &screen);
                    return quit_event();
                }
            }
            ++next_;
            return event;
        }
        // Press steps are served by key_while_busy alone; coming upon one here means the program
        // asked for input instead.
        case script_step::kind::press:
            fail(&step, "the program waited for input before it looked for the pressed key", &screen);
            return quit_event();
        case script_step::kind::quit: ++next_; return quit_event();
        case script_step::kind::end:
            fail(&step, "the program still waits for input where it should have ended", &screen);
            return quit_event();
        default:
            if (!check(step, screen)) return quit_event();
            ++next_;
        }
    }
    fail(nullptr, "the script ended while the program still waits for input (end it with 'quit' or 'end')",
         &screen);
    return quit_event();
}

// The first call after a wait only starts the clock; later calls compare against it. The steady
// clock keeps changes of the system time out of the limit.
std::optional<input_event> headless_front_end::busy(const screen_model& screen) {
    auto now = std::chrono::steady_clock::now();
    // Taken at once rather than at the next wait, since they must govern the stretch being timed
    // now. Of several in a row the last one counts.
    while (next_ < steps_.size() && steps_[next_].type == script_step::kind::timeout)
        timeout_seconds_ = steps_[next_++].seconds;
    if (!busy_) {
        busy_ = true;
        busy_since_ = now;
        return std::nullopt;
    }
    double limit = timeout_seconds_;
    // A wait with its own seconds overrides the general limit for this stretch only: with a limit
    // of 10, a following wait of 30 allows 30.
    if (next_ < steps_.size() && steps_[next_].type == script_step::kind::wait && steps_[next_].seconds > 0)
        limit = steps_[next_].seconds;
    if (std::chrono::duration<double>(now - busy_since_).count() <= limit || failed_) return std::nullopt;
    fail(next_ < steps_.size() ? &steps_[next_] : nullptr,
         "the program did not wait for input within " + std::to_string(int(limit)) + " seconds", &screen);
    return quit_event();
}

void headless_front_end::remember_before_action(const screen_model& screen) {
    // Copying the cells is spared when no step will compare them. The notice is included because
    // the "changed" check also looks at the screen with it.
    if (checks_changes_) before_action_ = shown_screen(shown(screen));
}

// For the text "ab" the first call gives "a" and leaves next_ alone; the second gives "b", resets
// key_in_step_ and moves on. The step must hold at least one key, which the script reader ensures.
key_press headless_front_end::take_key(const script_step& step) {
    key_press key = step.keys[key_in_step_];
    if (++key_in_step_ == step.keys.size()) {
        key_in_step_ = 0;
        ++next_;
    }
    return key;
}

std::optional<key_press> headless_front_end::key_while_busy(const screen_model& model) {
    if (failed_) return std::nullopt;
    // Checks before the press must hold now; anything else means the script is not there yet.
    const std::string text = shown(model).to_string();
    // Searched with a separate index so that an unmet check leaves the script where it was, to be
    // tried again at the next key check.
    std::size_t i = next_;
    for (; i < steps_.size(); ++i) {
        const script_step& step = steps_[i];
        using kind = script_step::kind;
        if (step.type == kind::press) break;
        // Steps that are no text check, such as a pause or a key, also end the search: they have
        // to be played at a wait first.
        if (!text_check_holds(step, text).value_or(false)) return std::nullopt;
    }
    if (i == steps_.size()) return std::nullopt;
    // The checks passed over have just held, so they count as done.
    next_ = i;
    busy_ = false; // the program shows it is alive
    return take_key(steps_[i]);
}

int headless_front_end::conclude(int status) {
    // next_event steps past a quit before returning it, so it is found just behind next_. The
    // program's status is then not compared.
    bool quit_asked = next_ > 0 && steps_[next_ - 1].type == script_step::kind::quit;
    if (!failed_ && !quit_asked) {
        if (next_ >= steps_.size() || steps_[next_].type != script_step::kind::end) {
            fail(next_ < steps_.size() ? &steps_[next_] : nullptr,
                 "the program ended (status " + std::to_string(status) + ") before the script did", nullptr);
        } else {
            const script_step& end = steps_[next_++];
            // An end without a status accepts whatever the program returned.
            if (end.status && *end.status != status)
                fail(&end, "the program ended with status " + std::to_string(status) + ", not " +
                               std::to_string(*end.status), nullptr);
        }
    }
    // File checks come after the end so that they see what the program left behind; the first
    // failure stops them.
    while (!failed_ && next_ < steps_.size()) {
        const script_step& step = steps_[next_++];
        if (step.type == script_step::kind::file) check_file(step);
        else fail(&step, "only file checks can follow the end of the program", nullptr);
    }
    return failed_ ? 1 : 0;
}

} // namespace tq::screen
