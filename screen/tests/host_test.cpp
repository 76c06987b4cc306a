// The host's parts: console framing, device channel answers, session script reading and
// screen matching, and the host loop over a small shell program.
#include <gtest/gtest.h>

#include <deque>

#include "screen/headless/headless_front_end.h"
#include "screen/headless/script.h"
#include "screen/host/device_server.h"
#include "screen/host/frame_reader.h"
#include "screen/model/pixels.h"
#include "screen/host/host.h"
#include "screen/tests/screen_fixture.h"
#include "tests/support/file_contents.h"

namespace tq::screen {
namespace {

TEST(frame_reader, commands_out_of_the_console_stream) {
    struct row {
        std::vector<std::string> chunks;
        std::vector<std::string> commands;
    };
    const std::string start = "\x13\xFF\x01";
    const row rows[] = {
        {{start + "OPEN,A.AID\x01"}, {"OPEN,A.AID"}},
        {{"echo" + start + "BEEP\x01" + "RET" + start + "CLOSE\x01"}, {"BEEP", "CLOSE"}},
        {{"\x13", "\xFF", "\x01" "DIS", "PLAY,a=b\x01"}, {"DISPLAY,a=b"}},
        {{"\x13\x13\xFF\x01X\x01"}, {"X"}},              // a start byte repeated
        {{"\x13\xFFx\x01Y\x01"}, {}},                     // broken start: outside a frame
        {{start + "\x01"}, {""}},                         // an empty command
        {{start + "A%d\xFF\x01"}, {"A%d\xFF"}},           // bytes kept as they are
        {{start + "unfinished"}, {}},
    };
    for (const auto& r : rows) {
        frame_reader reader;
        std::vector<std::string> got;
        for (const auto& c : r.chunks)
            for (auto& text : reader.feed(c)) got.push_back(text);
        EXPECT_EQ(got, r.commands);
    }
}

struct quiet_front_end : front_end {
    std::vector<int> tones;
    void draw(const screen_model&) override {}
    std::optional<input_event> next_event(const screen_model&, int) override { return std::nullopt; }
    void tone(int hz) override { tones.push_back(hz); }
};

TEST(device_server, answers_each_request) {
    testing::screen_fixture t;
    quiet_front_end front;
    device_server server(t.screen, front);
    t.run("MODE,16");
    struct row {
        const char* request;
        const char* answer;
    };
    const row rows[] = {
        {"MOUSE RESET", "1"},  {"MOUSE SHOW 1", "OK"}, {"MOUSE READ", "0 0 0"}, {"VIDEO", "16"},
        {"TONE 440", "OK"},    {"TONE 0", "OK"},       {"KEYWAIT 1", "OK"},     {"CELL 4 3 65 30", "OK"},
        {"PIXELS 16 42 8 1", "11111111"}, {"NOPE", ""},        {"", ""},                {"CELL 26 1 65 30", ""},
        {"CELL 1 1 300 7", ""}, {"CELL 1 1", ""},      {"PIXELS 0 0 -1 5", ""}, {"PIXELS 0 0 9999 9999", ""},
        {"TONE x", ""},        {"MOUSE SHOWX 1", ""},  {"KEYWAIT", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(server.answer(r.request), r.answer) << r.request;
    EXPECT_EQ(front.tones, (std::vector<int>{440, 0}));
    EXPECT_EQ(t.screen.cells().at(4, 3), (cell{'A', 30}));
    std::string glyph = server.answer("PIXELS 16 42 8 14"); // the cell in yellow on blue
    EXPECT_EQ(glyph.find_first_not_of("1E"), std::string::npos);
    EXPECT_NE(glyph.find('E'), std::string::npos);
    EXPECT_TRUE(server.key_wait);
    EXPECT_TRUE(server.mouse.shown);
    t.run("MODE,6");
    EXPECT_EQ(server.answer("VIDEO"), "6");
    EXPECT_EQ(server.answer("PIXELS 0 0 4 1"), "0000");
}

// Hands out keys typed while the program is busy and keeps the notices it is given.
struct busy_keys_front_end : quiet_front_end {
    std::deque<key_press> typed;
    std::vector<std::string> notices;
    bool key_pending(const screen_model&) override { return !typed.empty(); }
    std::optional<key_press> key_while_busy(const screen_model&) override {
        if (typed.empty()) return std::nullopt;
        key_press k = typed.front();
        typed.pop_front();
        return k;
    }
    void notice(const std::string& text) override { notices.push_back(text); }
};

TEST(device_server, a_busy_program_takes_typed_keys_as_dos_codes_and_gives_notices) {
    testing::screen_fixture t;
    busy_keys_front_end front;
    device_server server(t.screen, front);
    front.typed = {*key_from_name("ESC"), *key_from_name("FK1"), key_press{"", 'q'}, *key_from_name("RET")};
    // A pending key is told and left where it is; taken, it is gone.
    EXPECT_EQ(server.answer("KEYPENDING"), "1");
    EXPECT_EQ(server.answer("KEYPENDING"), "1");
    for (const char* answer : {"27", "0 59", "113", "13", "-1", "-1"}) EXPECT_EQ(server.answer("KEY"), answer);
    EXPECT_EQ(server.answer("KEYPENDING"), "0");
    EXPECT_EQ(server.answer("KEY 1"), "");
    const auto before = t.screen.to_string();
    EXPECT_EQ(server.answer("NOTICE Printed to printouts/x.pdf"), "OK");
    EXPECT_EQ(server.answer("NOTICE"), "OK"); // takes the notice away
    EXPECT_EQ(front.notices, (std::vector<std::string>{"Printed to printouts/x.pdf", ""}));
    EXPECT_EQ(t.screen.to_string(), before); // drawn over the screen by the front end, not in the model
}

TEST(device_server, a_click_is_latched_for_one_read) {
    testing::screen_fixture t;
    quiet_front_end front;
    device_server server(t.screen, front);
    server.answer("KEYWAIT 1");
    server.click(2, 5, 14); // the mouse was never reset: the program does not read it
    EXPECT_FALSE(server.mouse.latched_click); // so the click must not hold back its keys
    EXPECT_EQ(server.answer("MOUSE RESET"), "1");
    server.answer("KEYWAIT 0");
    server.click(3, 3, 14); // not waiting: nothing is latched
    EXPECT_FALSE(server.mouse.latched_click);
    server.answer("KEYWAIT 1");
    server.click(2, 5, 14);
    EXPECT_TRUE(server.mouse.latched_click);
    EXPECT_EQ(server.answer("MOUSE READ"), "36 21 1");
    EXPECT_FALSE(server.key_wait); // the program has its click and stops waiting
    EXPECT_EQ(server.answer("MOUSE READ"), "36 21 0");
    server.mouse.buttons = 1; // held down: reported on every read
    EXPECT_EQ(server.answer("MOUSE READ"), "36 21 1");
    EXPECT_EQ(server.answer("MOUSE READ"), "36 21 1");
}

TEST(device_server, an_exclusive_or_write_flips_the_pixels_of_its_glyph_and_a_second_undoes_it) {
    testing::screen_fixture t;
    quiet_front_end front;
    device_server server(t.screen, front);
    server.answer("CELL 4 3 72 14");
    const auto before = render_cell(t.screen, 4, 3);
    server.answer("CELL 4 3 95 141"); // the caret: underscore, 0x80 + colour 13
    const auto with_caret = render_cell(t.screen, 4, 3);
    const console_font& font = font_for(t.screen.shape().cell_height);
    int flipped = 0;
    for (int y = 0; y < t.screen.shape().cell_height; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::size_t i = std::size_t(y) * 8 + x;
            const bool under_glyph = font.pixel('_', x, y);
            flipped += under_glyph;
            EXPECT_EQ(with_caret[i], under_glyph ? before[i] ^ 13 : before[i]) << x << "," << y;
        }
    EXPECT_GT(flipped, 0); // the font has an underscore
    EXPECT_EQ(t.row_text(4).substr(2, 1), "H"); // the text view keeps the character
    server.answer("CELL 4 3 95 141");
    EXPECT_EQ(t.screen.cells().at(4, 3), (cell{'H', 14}));
    EXPECT_EQ(render_cell(t.screen, 4, 3), before);
}

TEST(device_server, marks_show_over_blanks_and_give_way_to_plain_writes_and_windows) {
    testing::screen_fixture t;
    quiet_front_end front;
    device_server server(t.screen, front);
    t.file("BOX.AID", "size 3 10\nfill 31\ntext 2 2 31 \"BOX\"\n");
    server.answer("CELL 5 1 0 14"); // a NUL cell past the end of a line
    server.answer("CELL 5 1 95 141");
    EXPECT_EQ(t.row_text(5), "_");
    // A plain write repaints the whole cell: the mark is gone, and the next exclusive-or
    // write makes a new one rather than taking one away.
    server.answer("CELL 5 1 65 14");
    EXPECT_EQ(t.screen.cells().at(5, 1), (cell{'A', 14}));
    server.answer("CELL 5 2 0 14");
    server.answer("CELL 5 2 95 141");
    server.answer("CELL 5 2 0 14");
    server.answer("CELL 5 2 95 141");
    EXPECT_EQ(t.row_text(5), "A_");
    // Cells written over a window lie on it and go with its CLOSE.
    t.run("OPEN,BOX.AID,5,1");
    server.answer("CELL 6 3 90 14");
    server.answer("CELL 6 4 95 141");
    EXPECT_EQ(t.row_text(6), " BZX");
    t.run("CLOSE");
    EXPECT_EQ(t.row_text(5), "A_");
    EXPECT_EQ(t.row_text(6), "");
}

TEST(session_script, reads_every_step) {
    std::string error;
    auto steps = parse_script("# comment\nkey RET esc FK9 alt-c\ntype \"Jones, Mary\"\nclick 2 16\n"
                              "click vision 3\ndoubleclick AOK\nmove 5 5\nwait \"MAIN MENU\" 3\n"
                              "expect \"x\"\nexpect-not \"y\"\n|line one\n| line two\n\n|other\n"
                              "dump title\ntimeout 20\nfile PLR.1 contains \"GEO\"\nfile x missing\n"
                              "quit\nend 0\n",
                              error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 17u);
    EXPECT_EQ((*steps)[0].keys.size(), 4u);
    EXPECT_EQ((*steps)[0].keys[3].name, "ALT-C");
    EXPECT_EQ((*steps)[1].keys.size(), 11u);
    EXPECT_EQ((*steps)[2].row, 2);
    EXPECT_EQ((*steps)[3].name, "vision");
    EXPECT_EQ((*steps)[3].element, 3);
    EXPECT_EQ((*steps)[4].type, script_step::kind::double_click);
    EXPECT_EQ((*steps)[6].seconds, 3);
    EXPECT_EQ((*steps)[9].lines, (std::vector<std::string>{"line one", " line two"}));
    EXPECT_EQ((*steps)[10].lines, (std::vector<std::string>{"other"}));
    EXPECT_TRUE((*steps)[13].file_must_contain);
    EXPECT_EQ((*steps)[15].type, script_step::kind::quit);
    EXPECT_EQ((*steps)[16].status, 0);
}

TEST(session_script, faults_name_their_line) {
    const char* faults[] = {"key", "key NOPE", "type", "click", "click 30 1 2", "move vision",
                            "wait", "wait \"x\" -1", "expect", "dump a/b", "timeout", "file x",
                            "file x contains", "end 300", "quit now", "bogus", "type \"open"};
    for (const char* f : faults) {
        std::string error;
        EXPECT_FALSE(parse_script(std::string("key RET\n") + f + "\n", error)) << f;
        EXPECT_NE(error.find("line 2"), std::string::npos) << f << ": " << error;
    }
}

TEST(session_script, blocks_match_lines_one_under_the_other) {
    std::string screen = "  abc\n  def\nxx\n";
    EXPECT_TRUE(block_on_screen({"abc", "def"}, screen));
    EXPECT_TRUE(block_on_screen({"bc", "ef"}, screen));
    EXPECT_FALSE(block_on_screen({"abc", "ef"}, screen));   // not the same column
    EXPECT_FALSE(block_on_screen({"def", "abc"}, screen));  // not in this order
    EXPECT_TRUE(block_on_screen({"c  ", "f  "}, screen));   // spaces past the row's end
    EXPECT_TRUE(block_on_screen({"\xe2\x95\x94"}, "\xe2\x95\x94\xe2\x95\x90\n")); // by characters
}

} // namespace
} // namespace tq::screen

namespace tq::screen {
namespace {

// Records what it was shown at each wait for input, then ends the session.
struct recording_front_end : front_end {
    std::string drawn;
    bool asked = false;
    void draw(const screen_model& screen) override { drawn = screen.to_string(); }
    std::optional<input_event> next_event(const screen_model&, int) override {
        asked = true;
        input_event quit;
        quit.type = input_event::kind::quit;
        return quit;
    }
};

// A program that builds its screen between EFFECT,INVISIBLE and a wait for a raw key without
// EFFECT,VISIBLE: the user still sees what it waits on, as with SCREEN,INPUT.
TEST(host, a_wait_for_a_key_shows_the_screen_built_so_far) {
    testing::screen_fixture t;
    t.file("HI.IMG", "picture 1 5\nattr 7\nchars\nhello\n");
    std::string script = "cd '" + t.dir().string() + "' && "
                         "printf '\\023\\377\\001OPTION,EFFECT,INVISIBLE\\001\\023\\377\\001MERGE,HI.IMG,1,1\\001' && "
                         "printf 'KEYWAIT 1\\n' >&$TQ_DEVICE_FD && read -r ok <&$TQ_DEVICE_FD && read -r key";
    t.screen.set_course_directory(t.dir());
    recording_front_end front;
    program_process process;
    std::string error;
    ASSERT_TRUE(start_program("/bin/bash", {"-c", script}, process, error)) << error;
    host h(t.screen, front);
    h.run(std::move(process));
    EXPECT_TRUE(front.asked);
    EXPECT_EQ(front.drawn.substr(0, 5), "hello");
}

// A sound plays over the screen it belongs to: what the program changed before a tone is
// drawn before the tone sounds, even when the program goes on at once (a fanfare after a
// solved puzzle, a sweep after an answer), instead of after the sound has ended.
TEST(host, the_screen_is_drawn_before_a_tone_sounds) {
    struct tone_front_end : recording_front_end {
        std::vector<std::string> shown_at_tone;
        void tone(int) override { shown_at_tone.push_back(drawn.substr(0, 5)); }
    };
    testing::screen_fixture t;
    t.file("HI.IMG", "picture 1 5\nattr 7\nchars\nhello\n");
    std::string script = "cd '" + t.dir().string() + "' && "
                         "printf '\\023\\377\\001MERGE,HI.IMG,1,1\\001' && "
                         "printf 'TONE 440\\n' >&$TQ_DEVICE_FD && read -r ok <&$TQ_DEVICE_FD && "
                         "printf 'TONE 0\\n' >&$TQ_DEVICE_FD && read -r ok <&$TQ_DEVICE_FD";
    t.screen.set_course_directory(t.dir());
    tone_front_end front;
    program_process process;
    std::string error;
    ASSERT_TRUE(start_program("/bin/bash", {"-c", script}, process, error)) << error;
    host h(t.screen, front);
    h.run(std::move(process));
    EXPECT_EQ(front.shown_at_tone, (std::vector<std::string>{"hello", "hello"}));
}

// Gives its events one at each wait for input, then ends the session.
struct scripted_front_end : front_end {
    std::vector<input_event> events;
    std::size_t next = 0;
    void draw(const screen_model&) override {}
    std::optional<input_event> next_event(const screen_model&, int) override {
        if (next < events.size()) return events[next++];
        input_event quit;
        quit.type = input_event::kind::quit;
        return quit;
    }
};

// A program that waits for a key or a click blocks on "INPUTWAIT" until one came: the
// answer arrives after the key was forwarded, or after the click, which its read then sees.
TEST(host, an_input_wait_is_answered_by_the_key_or_the_click_that_ends_it) {
    struct road {
        const char* name;
        input_event event;
        const char* after_wait; // what the program does once the wait was answered
        const char* expected;
    };
    input_event key;
    key.key = *key_from_name("x");
    input_event click;
    click.type = input_event::kind::click;
    const road roads[] = {
        {"key", key, "read -r -n 1 typed && echo \"$ok $typed\" > got", "OK x\n"},
        {"click", click, "printf 'MOUSE READ\\n' >&$TQ_DEVICE_FD && read -r x y b <&$TQ_DEVICE_FD && "
                         "echo \"$ok $b\" > got", "OK 1\n"},
    };
    for (const road& r : roads) {
        SCOPED_TRACE(r.name);
        testing::screen_fixture t;
        std::string script = "cd '" + t.dir().string() + "' && "
                             "printf 'MOUSE RESET\\nKEYWAIT 1\\nINPUTWAIT\\n' >&$TQ_DEVICE_FD && "
                             "read -r m <&$TQ_DEVICE_FD && read -r w <&$TQ_DEVICE_FD && "
                             "read -r ok <&$TQ_DEVICE_FD && " + std::string(r.after_wait);
        scripted_front_end front;
        front.events = {r.event};
        program_process process;
        std::string error;
        ASSERT_TRUE(start_program("/bin/bash", {"-c", script}, process, error)) << error;
        host h(t.screen, front);
        h.run(std::move(process));
        EXPECT_EQ(tq::testing::file_contents(t.dir() / "got"), r.expected);
    }
}

} // namespace
} // namespace tq::screen
