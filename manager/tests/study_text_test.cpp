// The study text buffer: what each key does to the lines and the cursor, and where the
// window stands, near the ends of short and long texts and of the buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/study_text.h"
#include "platform/protocol.h"

namespace tq {
namespace {

namespace dos = protocol::dos;

study_text text_of(std::vector<std::string> lines) {
    study_text t(76, 12);
    for (std::size_t i = 0; i < lines.size(); ++i) t.lines[i] = lines[i];
    t.count = lines.empty() ? 1 : static_cast<int>(lines.size());
    return t;
}

// Each line carries its own index, so a test can tell from the text alone which line has moved or
// been joined.
study_text numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(i));
    return text_of(lines);
}

// Copies only the first count lines, so comparing the result checks the number of lines as well as
// their contents.
std::vector<std::string> text_lines(const study_text& t) {
    return {t.lines.begin(), t.lines.begin() + t.count};
}

// The window never shows a line before the first or after the last of the buffer, and the
// cursor stays on the text or the line just after it.
void expect_inside(const study_text& t) {
    EXPECT_GE(t.top(), 0);
    // Together with the limit on the row this also keeps the cursor's line inside the buffer. In a
    // full text the check against the count alone would let the line be one past the last.
    EXPECT_LE(t.top() + t.height - 1, study_buffer_lines - 1);
    EXPECT_GE(t.row, 1);
    EXPECT_LE(t.row, t.height);
    EXPECT_LE(t.line, t.count);
    EXPECT_GE(t.column, 1);
    EXPECT_LE(t.column, t.width);
    // Lines after the text must be empty, so a join or a removal that leaves old text behind the
    // count fails here.
    for (int i = t.count; i < study_buffer_lines; ++i) EXPECT_TRUE(t.lines[std::size_t(i)].empty()) << i;
}

void type(study_text& t, std::string_view s) {
    // The cast keeps a character above 127 from becoming a negative key code where char is signed;
    // false marks a plain code, not an extended key.
    for (char c : s) act_on_key(t, static_cast<unsigned char>(c), false);
}

TEST(study_text, page_keys_place_the_window_inside_the_buffer) {
    struct row {
        int count, line, row;   // the text and where the cursor starts
        int key;                // page key pressed once
        int want_line, want_row;
    };
    const row rows[] = {
        {5, 0, 1, dos::page_down, 5, 6},       // short text: the line after it, window from 0
        {5, 5, 6, dos::page_down, 5, 6},       // pressed again: stays
        {5, 4, 5, dos::page_up, 0, 1},
        {100, 0, 1, dos::page_down, 11, 12},   // the window ends at the new line
        {100, 11, 12, dos::page_down, 22, 12},
        {100, 95, 12, dos::page_down, 100, 12}, // not beyond the line after the text
        {100, 13, 1, dos::page_up, 0, 1},      // below 12 + 2: to the first line
        {100, 14, 1, dos::page_up, 3, 1},      // else 11 lines up
        {100, 60, 7, dos::page_up, 49, 1},
        {160, 150, 12, dos::page_down, 159, 12}, // the last line of the buffer
        {160, 159, 12, dos::page_up, 148, 1},
        {11, 0, 1, dos::page_down, 11, 12},    // the line after the text ends the window
        {10, 0, 1, dos::page_down, 10, 11},
    };
    for (const row& r : rows) {
        study_text t = numbered(r.count);
        t.line = r.line;
        t.row = r.row;
        act_on_key(t, r.key, true);
        EXPECT_EQ(t.line, r.want_line) << r.count << " lines from " << r.line;
        EXPECT_EQ(t.row, r.want_row) << r.count << " lines from " << r.line;
        expect_inside(t);
    }
}

TEST(study_text, any_run_of_moving_keys_keeps_cursor_and_window_inside) {
    const int keys[] = {dos::page_down, dos::page_down, dos::down, dos::page_up, dos::up,
                        dos::page_down, dos::down, dos::down, dos::page_up, dos::page_up};
    // The counts lie at the limits: a single line, one less and one more than the window's 12, and
    // the full buffer of 160. The text is kept through all 20 rounds, so an error in the row or
    // the top would add up.
    for (int count : {1, 5, 11, 12, 13, 100, 160}) {
        study_text t = numbered(count);
        for (int round = 0; round < 20; ++round)
            for (int key : keys) {
                act_on_key(t, key, true);
                expect_inside(t);
            }
    }
}

TEST(study_text, up_and_down_scroll_at_the_window_edges) {
    study_text t = numbered(30);
    // Eleven presses bring the cursor from row 1 to row 12; the twelfth finds no row below and
    // scrolls, which makes the top 1.
    for (int i = 0; i < 12; ++i) act_on_key(t, dos::down, true);
    EXPECT_EQ(t.line, 12);
    EXPECT_EQ(t.row, 12);
    EXPECT_EQ(t.top(), 1);
    for (int i = 0; i < 12; ++i) act_on_key(t, dos::up, true);
    EXPECT_EQ(t.line, 0);
    EXPECT_EQ(t.row, 1);
    act_on_key(t, dos::up, true); // nothing before line 0
    EXPECT_EQ(t.line, 0);
}

TEST(study_text, page_keys_go_to_column_one_on_a_shorter_line) {
    study_text t = text_of({std::string(40, 'x'), "", "", "", "", "", "", "", "", "", "", "",
                            std::string(40, 'y'), "short"});
    t.column = 30;
    act_on_key(t, dos::page_down, true); // line 11: empty
    EXPECT_EQ(t.column, 1);
    act_on_key(t, dos::down, true);
    act_on_key(t, dos::end, true);
    EXPECT_EQ(t.column, 41);
    act_on_key(t, dos::page_up, true); // line 0 holds 40: shorter than column 41
    EXPECT_EQ(t.column, 1);
}

TEST(study_text, editing_keys) {
    struct row {
        const char* what;
        std::vector<std::string> lines;
        int line, column;
        // The sign lets one list mix both kinds of key. It is needed because the same number can
        // mean two keys, depending on whether it is extended.
        std::vector<int> keys; // plain codes; an extended key as -code
        std::vector<std::string> want;
        int want_line, want_column;
    };
    // Exactly as long as the window is wide, so it has no free place left.
    const std::string full(76, 'a');
    // Typing overwrites until the insert key is pressed. A join moves up only what fits: 74
    // characters leave 2 places, so of WORLD the WO goes up, RLD stays below, and the cursor
    // stands at column 75, where the joined part begins.
    const row rows[] = {
        {"overwrite in the middle", {"HELLO"}, 0, 2, {'A'}, {"HALLO"}, 0, 3},
        {"overwrite extends", {"HI"}, 0, 3, {'!'}, {"HI!"}, 0, 4},
        {"overwrite keeps replacing the last column", {full}, 0, 76, {'X', 'Y', 'Z'},
         {full.substr(0, 75) + "Z"}, 0, 76},
        {"insert moves the rest right", {"HLLO"}, 0, 2, {-dos::insert, 'E'}, {"HELLO"}, 0, 3},
        {"insert on a full line is ignored", {full}, 0, 10, {-dos::insert, 'X'}, {full}, 0, 10},
        {"insert into the last free place", {full.substr(0, 75)}, 0, 76, {-dos::insert, 'X'},
         {full.substr(0, 75) + "X"}, 0, 76},
        {"enter on the G", {"STUDY GUIDE"}, 0, 7, {13}, {"STUDY ", "GUIDE"}, 1, 1},
        {"enter at the end opens an empty line", {"A", "B"}, 0, 2, {13}, {"A", "", "B"}, 1, 1},
        {"backspace joins WORLD to HELLO", {"HELLO ", "WORLD"}, 1, 1, {8}, {"HELLO WORLD"}, 0, 7},
        {"backspace joins what fits", {full.substr(0, 74), "WORLD"}, 1, 1, {8},
         {full.substr(0, 74) + "WO", "RLD"}, 0, 75},
        {"backspace at column 1 below a full line", {full, "WORLD"}, 1, 1, {8}, {full, "WORLD"}, 1, 1},
        {"backspace at column 1 of the first line", {"HELLO"}, 0, 1, {8}, {"HELLO"}, 0, 1},
        {"backspace in a line", {"HELLO"}, 0, 3, {8}, {"HLLO"}, 0, 2},
        {"delete under the cursor", {"HELLO"}, 0, 1, {-dos::del}, {"ELLO"}, 0, 1},
        {"delete at the end joins the next line", {"AB", "CD", "E"}, 0, 3, {-dos::del},
         {"ABCD", "E"}, 0, 3},
        {"delete joins what fits", {full.substr(0, 75), "XY"}, 0, 76, {-dos::del},
         {full.substr(0, 75) + "X", "Y"}, 0, 76},
        {"delete at the end of the last line", {"AB", "CD"}, 1, 3, {-dos::del}, {"AB", "CD"}, 1, 3},
        {"ctrl+y in the middle", {"A", "B", "C"}, 1, 1, {25}, {"A", "C"}, 1, 1},
        {"ctrl+y on the last line", {"A", "B", "C"}, 2, 1, {25}, {"A", "B"}, 2, 1},
        {"ctrl+y on the only line", {"A"}, 0, 1, {25}, {""}, 0, 1},
        {"ctrl+y past the text removes nothing", {"A", "B"}, 2, 1, {25}, {"A", "B"}, 2, 1},
        {"typing past the last line adds it", {"A"}, 1, 1, {'B'}, {"A", "B"}, 1, 2},
        {"moving past the last line adds nothing", {"A"}, 0, 1, {-dos::down, -dos::down},
         {"A"}, 1, 1},
        {"end, then right stops at the end", {"ABC"}, 0, 1, {-dos::end, -dos::right}, {"ABC"}, 0, 4},
        {"home and left", {"ABC"}, 0, 3, {-dos::home, -dos::left}, {"ABC"}, 0, 1},
        {"keys without an action", {"ABC"}, 0, 2, {1, 255, -dos::f1, -dos::f10}, {"ABC"}, 0, 2},
    };
    for (const row& r : rows) {
        study_text t = text_of(r.lines);
        t.line = r.line;
        // Keeps the top at 0; this holds for these texts because none of them is longer than the
        // window.
        t.row = r.line + 1;
        t.column = r.column;
        for (int key : r.keys) act_on_key(t, key < 0 ? -key : key, key < 0);
        EXPECT_EQ(text_lines(t), r.want) << r.what;
        EXPECT_EQ(t.line, r.want_line) << r.what;
        EXPECT_EQ(t.column, r.want_column) << r.what;
        expect_inside(t);
    }
}

TEST(study_text, typing_on_the_first_row_after_a_join_scrolls_the_window_up) {
    study_text t = numbered(30);
    t.line = 20;
    t.row = 1;
    act_on_key(t, 8, false); // "line 20" joins "line 19"
    EXPECT_EQ(t.lines[19], "line 19line 20");
    EXPECT_EQ(t.line, 19);
    EXPECT_EQ(t.top(), 19);
    EXPECT_EQ(t.count, 29);
}

TEST(study_text, enter_on_a_full_buffer_is_refused) {
    study_text t = numbered(160);
    t.line = 100;
    t.row = 5;
    t.column = 3;
    // The refusal must come before any change: with 160 lines in use, a split would push the last
    // one out of the buffer.
    EXPECT_EQ(act_on_key(t, 13, false), study_request::beep);
    EXPECT_EQ(t.count, 160);
    EXPECT_EQ(t.lines[100], "line 100");
    EXPECT_EQ(t.line, 100);

    study_text almost = numbered(159); // room for one line, but not after the buffer's end
    almost.line = 159;
    almost.row = 12;
    EXPECT_EQ(act_on_key(almost, 13, false), study_request::beep);
    almost.line = 158;
    almost.row = 11;
    EXPECT_EQ(act_on_key(almost, 13, false), study_request::none);
    EXPECT_EQ(almost.count, 160);
    EXPECT_EQ(almost.lines[158], "");
    EXPECT_EQ(almost.lines[159], "line 158");
    expect_inside(almost);
}

TEST(study_text, typing_at_the_bottom_of_a_full_buffer_stays_in_it) {
    study_text t = numbered(160);
    // More presses than there are lines. A full buffer has no line after the text, so the cursor
    // stops on the last one, 159.
    for (int i = 0; i < 200; ++i) act_on_key(t, dos::down, true);
    EXPECT_EQ(t.line, 159);
    type(t, "!");
    EXPECT_EQ(t.count, 160);
    // The cursor is still at column 1 and typing overwrites, so the first letter is replaced and
    // no line is added.
    EXPECT_EQ(t.lines[159], "!ine 159");
    expect_inside(t);
}

TEST(study_text, requests_of_keys_and_clicks) {
    study_text t = numbered(3);
    // The key handler does not leave, show help or change panels itself; it returns a request for
    // its caller to carry out.
    EXPECT_EQ(act_on_key(t, 27, false), study_request::leave);
    EXPECT_EQ(act_on_key(t, dos::alt_q, true), study_request::leave);
    EXPECT_EQ(act_on_key(t, dos::alt_h, true), study_request::help);
    EXPECT_EQ(act_on_key(t, 9, false), study_request::panel);
    EXPECT_EQ(act_on_key(t, dos::alt_q, false), study_request::none); // Ctrl+P, not Alt+Q

    struct click {
        int x, y;
        study_request want;
    };
    // Each area is tried at two opposite corners, which belong to it, and one step outside each of
    // its four sides. Help is x 8 to 40 and y 14 to 27, leave is 329 to 399 and 309 to 335, the
    // panel is 197 to 307 and 245 to 328.
    const click clicks[] = {
        {8, 14, study_request::help},    {40, 27, study_request::help},
        {7, 20, study_request::none},    {41, 20, study_request::none},
        {20, 13, study_request::none},   {20, 28, study_request::none},
        {329, 309, study_request::leave}, {399, 335, study_request::leave},
        {328, 320, study_request::none}, {400, 320, study_request::none},
        {350, 308, study_request::none}, {350, 336, study_request::none},
        {197, 245, study_request::panel}, {307, 328, study_request::panel},
        {196, 300, study_request::none}, {308, 300, study_request::none},
        {250, 244, study_request::none}, {250, 329, study_request::none},
    };
    for (const click& c : clicks) EXPECT_EQ(act_on_click(c.x, c.y), c.want) << c.x << "," << c.y;
}

} // namespace
} // namespace tq
