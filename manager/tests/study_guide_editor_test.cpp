// The study guide editor against the fake screen manager and the fake device: the commands
// it sends, the cells it draws, and the two files it writes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/run_state.h"
#include "learn/tests/screen_script.h"
#include "manager/study_guide_editor.h"
#include "platform/protocol.h"
#include "tests/support/faulty_files.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using testing::test_machine;
namespace dos = protocol::dos;

// Both names are relative and are shared by the tests below; tests that build a machine of their
// own write their files under the same names.
constexpr const char* text_file = "GEOtxt.1";
constexpr const char* picture_file = "GEOpic.1";

// An extended key is two characters, a zero and then its code. The braces build the string from
// the two characters, so the leading zero is kept; a C string would end there and the key would be
// lost.
std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }
const std::string escape = "\x1b";

// The screen as the cell writes of the log left it, with the caret marks. Faults of the
// caret (a mark drawn while another is on, a cell written under the mark) are collected.
struct drawn_cells {
    // Indexed from zero, while the rows and columns in the log count from one.
    std::array<std::array<unsigned char, 80>, 25> chars{};
    // Where the caret mark stands at this point of the replay, or empty while none is on.
    std::optional<std::pair<int, int>> caret;
    std::vector<std::string> faults;
    // Counts drawing and removing alike, so one caret that is put on and taken off again adds two.
    int caret_writes = 0;

    // Replays the log in order, since a caret write has a meaning only in the light of the writes
    // before it. Log lines that do not start with "cell " are skipped.
    explicit drawn_cells(const std::vector<std::string>& log) {
        for (auto& row : chars) row.fill(' ');
        for (const std::string& line : log) {
            if (!line.starts_with("cell ")) continue;
            std::istringstream in(line.substr(5));
            int row = 0, column = 0, character = 0, attribute = 0;
            in >> row >> column >> character >> attribute;
            const auto place = std::make_pair(row, column);
            // The same write, an underscore in attribute 0x8D, both draws and removes the mark:
            // the first at a place turns it on, the next at that place turns it off. One at
            // another place while a mark is on is a fault, and the old place stays recorded.
            if (attribute == 0x8D && character == '_') {
                ++caret_writes;
                if (!caret) caret = place;
                else if (*caret == place) caret.reset();
                else faults.push_back("a second caret while one is on: " + line);
            } else {
                // Faults are collected and the replay goes on, so the cells stay comparable and
                // the tests decide what to do with the list.
                if (attribute != 14) faults.push_back("a text cell not in colour 14: " + line);
                // The mark has to be taken off before its cell is written, or the replay could no
                // longer tell text from caret at that place.
                if (caret && *caret == place) faults.push_back("a cell written under the caret: " + line);
                // Character 0 counts as a blank, so a cleared cell and a typed space look alike to
                // window_row.
                chars[std::size_t(row - 1)][std::size_t(column - 1)] =
                    character == 0 ? ' ' : static_cast<unsigned char>(character);
            }
        }
    }
    // Window row i (1-12) of the text window at column 3, row 4, trailing blanks removed.
    std::string window_row(int i) const {
        // Window row 1 is screen row 4, which is index 3: 4 + 1 - 2. The 76 cells from offset 2 up
        // to 78 are screen columns 3 to 78.
        const auto& r = chars[std::size_t(4 + i - 2)];
        std::string s(r.begin() + 2, r.begin() + 78);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

// The fixture's machine must exist before the editor runs, as the files, keys and replies are all
// set up on it. The numbers in run() are column 3, row 4, width 76 and 12 rows, the same window
// that drawn_cells::window_row reads.
struct editor_test : ::testing::Test {
    test_machine m;
    int run() { return edit_study_guide(text_file, picture_file, 3, 4, 76, 12); }
    // Keys, then Escape and the answer to "SAVE CHANGES".
    void session(std::string_view keys, std::string_view answer = "YES") {
        // Keys and replies form one script, read in the order it was queued. A test that needs an
        // answer before the first key has to queue it before calling session, and the check for
        // unread entries fails if the editor leaves early.
        m.screen.keys(keys).keys(escape).reply(answer);
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(m.screen.unread(), 0u);
    }
    // The commands of the "SAVE CHANGES" box: it is built while invisible, then shown, read and
    // closed. Its order counts, since the whole list is compared.
    std::vector<std::string> ask_save = {
        "OPTION,EFFECT,INVISIBLE", "OPEN,MESS_WIN.AID,10,20", "MERGE,MESS_WIN.IMG,10,20",
        "DISPLAY,TITLE=SAVE CHANGES", "MERGE,DESP.IMG,10,20", "OPTION,EFFECT,VISIBLE",
        "DISPLAY,MESSAGE,1=Do you wish to save your latest", "DISPLAY,MESSAGE,2=changes?",
        "SCREEN,INPUT", "CLOSE"};
    // What follows the answer: the form is closed while invisible, and the effect is set back to
    // visible at the end.
    std::vector<std::string> closing = {"OPTION,EFFECT,INVISIBLE", "CLOSE", "OPTION,EFFECT,VISIBLE"};
};

TEST_F(editor_test, opens_the_form_with_the_panel_and_closes_it) {
    m.write_file(text_file, "CONTINENTS\r\n");
    m.write_file(picture_file, "GLOBE\r\nOCEAN\r\n");
    session("");
    using testing::operator+;
    // The whole command list is compared, so an additional or missing command anywhere between
    // opening and closing fails here.
    EXPECT_EQ(m.screen.commands(),
              (std::vector<std::string>{"OPTION,VERTICAL,YES", "OPTION,EFFECT,INVISIBLE",
                                        "OPEN,STUDGUID.AID", "DISPLAY,PIX,1=GLOBE",
                                        "DISPLAY,PIX,2=OCEAN", "OPTION,EFFECT,VISIBLE"} +
               ask_save + closing));
    const drawn_cells d(m.log);
    EXPECT_EQ(d.window_row(1), "CONTINENTS");
    // The streamed part is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(d.faults.empty()) << d.faults.front();
}

// Takes a string rather than a character because an extended key is two characters long.
std::string repeat(const std::string& key, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += key;
    return out;
}

std::string numbered_text(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "line " + std::to_string(i) + "\r\n";
    return out;
}

// Each row types its keys into a file, saves with YES and compares the bytes written. Rows without
// keys show what loading and saving alone do to a text, such as splitting long lines and changing
// the line ends.
TEST_F(editor_test, keys_change_the_saved_text) {
    struct row {
        const char* what;
        std::string before; // the study text file
        std::string keys;
        std::string after;
    };
    // As long as the window is wide, so its last character stands in the last column.
    const std::string x76(76, 'x');
    // In the first row End stops on column 76, and A, B and C replace one another there, leaving
    // 75 x and the C. In the second, six steps right from column 1 reach column 7, the G, and the
    // blank before it stays at the end of the first line. Typing overwrites unless Insert was
    // pressed, which is why the "insert mode" row needs that key to turn HLLO into HELLO.
    const row rows[] = {
        {"overwrite at the last column", x76 + "\r\n", ext(dos::end) + "ABC",
         x76.substr(0, 75) + "C\r\n"},
        {"enter on the G", "STUDY GUIDE\r\n", repeat(ext(dos::right), 6) + "\r",
         "STUDY \r\nGUIDE\r\n"},
        {"backspace at column 1 of WORLD", "HELLO \r\nWORLD\r\n", ext(dos::down) + "\b",
         "HELLO WORLD\r\n"},
        {"a 100-character line comes back as two", std::string(76, 'a') + std::string(24, 'b') + "\r\n",
         "", std::string(76, 'a') + "\r\n" + std::string(24, 'b') + "\r\n"},
        {"a line of exactly 76 stays one", x76 + "\r\nz\r\n", "", x76 + "\r\nz\r\n"},
        {"ctrl+y on the last line", "A\r\nB\r\nC\r\n", repeat(ext(dos::down), 2) + "\x19",
         "A\r\nB\r\n"},
        {"text typed after the last line is kept", "A\r\n", ext(dos::down) + "B", "A\r\nB\r\n"},
        {"going past the last line adds none", "A\r\n", repeat(ext(dos::down), 3), "A\r\n"},
        {"insert mode", "HLLO\r\n", ext(dos::right) + ext(dos::insert) + "E", "HELLO\r\n"},
        {"delete at the end joins", "AB\r\nCD\r\n", ext(dos::end) + ext(dos::del), "ABCD\r\n"},
        {"line feeds alone are read as line ends", "A\nB\n", "", "A\r\nB\r\n"},
        {"an empty file is one empty line", "", "", "\r\n"},
        {"code page 437 characters", "\x82t\x82\r\n", ext(dos::end) + "\x9c", "\x82t\x82\x9c\r\n"},
    };
    // A machine for each row keeps the files and leftover keys of one case out of the next.
    for (const row& r : rows) {
        test_machine local;
        local.write_file(text_file, r.before);
        local.screen.keys(r.keys).keys(escape).reply("YES");
        edit_study_guide(text_file, picture_file, 3, 4, 76, 12);
        EXPECT_EQ(local.read_file(text_file), r.after) << r.what;
        EXPECT_EQ(local.screen.unread(), 0u) << r.what;
    }
}

// A picture list without entries is saved as an empty file, while an empty text is saved as one
// line end, as the table above shows. has_file is checked as well because the list's content is
// empty.
TEST_F(editor_test, missing_files_start_empty_and_are_written_on_yes) {
    session("Hi");
    EXPECT_EQ(m.read_file(text_file), "Hi\r\n");
    EXPECT_TRUE(m.has_file(picture_file));
    EXPECT_EQ(m.read_file(picture_file), "");
}

// The files end their lines with a line feed alone, so even a save of unchanged lines would show,
// as saving writes carriage returns too.
TEST_F(editor_test, no_to_save_changes_writes_nothing) {
    m.write_file(text_file, "KEEP\n");
    m.write_file(picture_file, "GLOBE\n");
    session("CHANGED\r\x19", "NO8");
    EXPECT_EQ(m.read_file(text_file), "KEEP\n");
    EXPECT_EQ(m.read_file(picture_file), "GLOBE\n");

    test_machine fresh; // nor does it create files that were missing
    // Leaving the question with ESC counts as a refusal, just as NO8 does above.
    fresh.screen.keys("NEW").keys(escape).reply("ESC");
    edit_study_guide(text_file, picture_file, 3, 4, 76, 12);
    EXPECT_FALSE(fresh.has_file(text_file));
    EXPECT_FALSE(fresh.has_file(picture_file));
}

TEST_F(editor_test, saved_files_match_byte_for_byte) {
    m.write_file(text_file, "OCEANS\n\nThe sea [1].\n");
    m.write_file(picture_file, "  GLOBE  \r\nOCEAN\r\n");
    session(repeat(ext(dos::down), 3) + "See [2].");
    EXPECT_EQ(m.read_file(text_file), "OCEANS\r\n\r\nThe sea [1].\r\nSee [2].\r\n");
    EXPECT_EQ(m.read_file(picture_file), "GLOBE\r\nOCEAN\r\n"); // trimmed
}

TEST_F(editor_test, the_caret_is_drawn_and_removed_in_pairs) {
    m.write_file(text_file, numbered_text(30));
    // The keys cover scrolling, typing, splitting, joining, deleting a line and plain movement,
    // since each has its own redrawing to do around the caret. An extended key counts as one key
    // though it is two characters; adding or removing a key here changes the number of caret
    // writes expected below.
    session(ext(dos::page_down) + "ab\r" + ext(dos::up) + ext(dos::end) + ext(dos::del) + "\b" +
            ext(dos::page_up) + "\x19" + ext(dos::insert) + "Z" + ext(dos::right) +
            ext(dos::down));
    const drawn_cells d(m.log);
    EXPECT_TRUE(d.faults.empty()) << d.faults.front();
    EXPECT_FALSE(d.caret) << "the caret is removed before leaving";
    // The first caret, a removal and a new caret for each of the 14 keys, and the removal
    // on Escape.
    EXPECT_EQ(d.caret_writes, 2 * 15);
}

// The cursor may stand one row past the last line. With 5 lines that is window row 6, screen row
// 9. Page down first goes to the bottom row and scrolls after that, page up first goes to the top
// row, and of twelve steps down eleven reach the bottom while the twelfth scrolls by one line.
TEST_F(editor_test, the_window_shows_what_the_cursor_reaches_and_nothing_else) {
    struct row {
        int lines;
        std::string keys;
        std::vector<std::string> window; // rows 1 to 12
        std::pair<int, int> caret;       // screen row and column of the caret before Escape
    };
    // Pads with empty rows up to 12, so rows_of(89, 99) is eleven lines and the empty row after
    // the end of the text. Cells left over from earlier drawing would show up as a difference.
    auto rows_of = [](int first, int last) {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i) out.push_back("line " + std::to_string(i));
        while (out.size() < 12) out.emplace_back();
        return out;
    };
    const row rows[] = {
        {5, ext(dos::page_down), rows_of(0, 4), {4 + 5, 3}},
        {5, ext(dos::page_down) + ext(dos::page_down) + ext(dos::page_up), rows_of(0, 4), {4, 3}},
        {100, ext(dos::page_down), rows_of(0, 11), {4 + 11, 3}},
        {100, repeat(ext(dos::page_down), 10), rows_of(89, 99), {4 + 11, 3}},
        {100, repeat(ext(dos::page_down), 10) + ext(dos::page_up), rows_of(89, 99), {4, 3}},
        {100, repeat(ext(dos::down), 12), rows_of(1, 12), {4 + 11, 3}},
    };
    for (const row& r : rows) {
        test_machine local;
        local.write_file(text_file, numbered_text(r.lines));
        // The text is not saved, as the cells in the log are what is compared.
        local.screen.keys(r.keys).keys(escape).reply("NO8");
        edit_study_guide(text_file, picture_file, 3, 4, 76, 12);
        std::vector<std::string> shown;
        drawn_cells d(local.log);
        for (int i = 1; i <= 12; ++i) shown.push_back(d.window_row(i));
        EXPECT_EQ(shown, r.window) << r.lines << " lines";
        // The last caret drawn, before Escape removed it.
        std::string last_caret;
        // A removal is logged with the same text as the drawing, so the last match gives the place
        // of the final caret either way. 95 is the underscore and 141 is 0x8D.
        for (const std::string& line : local.log)
            if (line.ends_with(" 95 141")) last_caret = line;
        const std::string want = "cell " + std::to_string(r.caret.first) + " " +
                                 std::to_string(r.caret.second) + " 95 141";
        EXPECT_EQ(last_caret, want) << r.lines << " lines";
    }
}

TEST_F(editor_test, enter_on_a_full_buffer_beeps_and_changes_nothing) {
    const std::string full = numbered_text(160);
    m.write_file(text_file, full);
    session("\r");
    EXPECT_TRUE(testing::contains(m.screen.commands(), "BEEP"));
    EXPECT_EQ(m.read_file(text_file), full);
}

TEST_F(editor_test, lines_after_the_160th_are_announced_and_kept) {
    // The first line of the tail is wider than the window on purpose: lines that are not loaded
    // for editing must come back as they were, not split at 76.
    const std::string tail = std::string(100, 'q') + "\r\nlast line\r\n";
    m.write_file(text_file, numbered_text(160) + tail);
    m.screen.reply("AOK"); // the message box, before the editing starts
    session("X");
    std::string want = numbered_text(160);
    // The typed X overwrites the first character, so the first line becomes "Xine 0" while the
    // tail is written after the edited lines.
    want[0] = 'X';
    EXPECT_EQ(m.read_file(text_file), want + tail);
    EXPECT_TRUE(testing::contains(m.screen.commands(), "DISPLAY,TITLE=LONG STUDY TEXT"));
}

// The form shows ten pictures. The eleventh and twelfth are not displayed, yet saving must write
// them back after the ten.
TEST_F(editor_test, picture_list_lines_after_the_tenth_are_kept) {
    std::string list;
    for (int i = 1; i <= 12; ++i) list += "PIC" + std::to_string(i) + "\r\n";
    m.write_file(picture_file, list);
    session("");
    EXPECT_EQ(m.read_file(picture_file), list);
    EXPECT_FALSE(testing::contains(m.screen.commands(), "DISPLAY,PIX,11=PIC11"));
}

// Runs without session, since the click on Quit takes the place of Escape; an Escape in the script
// would be left unread.
TEST_F(editor_test, help_from_alt_h_or_a_click_on_help_and_leaving_by_a_click_on_quit) {
    m.device.mouse_present = true;
    m.write_file("tqhelp.txt", "~studedit.hlp\nHELP TEXT\n");
    m.screen.keys(ext(dos::alt_h));
    testing::answer_picker(m.screen, "ESC"); // the help window
    testing::answer_picker(m.screen, "ESC"); // again, from the click
    m.screen.keys("A");
    m.screen.reply("NO8");
    // Each pass reads the left button, then the position twice.
    const mouse_state up{}, on_help{20, 20, 1}, on_quit{340, 315, 1};
    // The reads have to match the passes of the editor's loop, three to a pass. One read more or
    // less in the loop would shift the clicks to other passes and so away from the keys they are
    // meant to fall between.
    m.device.mouse_reads = {up,      up,      up,      // Alt+H
                            on_help, on_help, on_help, // a click on Help
                            up,      up,      up,      // "A"
                            on_quit, on_quit, on_quit, up};
    EXPECT_EQ(run(), 1);
    // One opening comes from Alt+H and one from the click.
    EXPECT_EQ(std::count(m.screen.commands().begin(), m.screen.commands().end(),
                         "OPEN,HELP_SCR.AID,4,8"),
              2);
    EXPECT_TRUE(testing::contains(m.screen.commands(), "DISPLAY,MESSAGE,2=changes?"));
    EXPECT_EQ(m.screen.unread(), 0u);
    EXPECT_FALSE(m.device.shown); // the pointer is hidden while the editor draws
}

TEST_F(editor_test, on_the_cga_display_a_click_on_quit_leaves_and_one_above_it_does_not) {
    // Qualified because the fixture has a run() of its own, which would hide the program's run
    // state here.
    tq::run().cga_display = true;
    m.device.mouse_present = true;
    // Cells are 8 pixels high on CGA; the middle of row 20 (the "Text" button) and of row 23
    // ("Quit"), as the mouse reports them before pointer_y doubles them.
    const mouse_state up{}, on_text{356, 19 * 8 + 4, 1}, on_quit{356, 22 * 8 + 4, 1};
    // Three passes of three reads: the click on row 20, the pass that reads "A", and the click on
    // row 23. In the mouse's own units the rows are at 19 * 8 + 4 = 156 and 22 * 8 + 4 = 180.
    m.device.mouse_reads = {on_text, on_text, on_text, up, up, up, on_quit, on_quit, on_quit, up};
    m.screen.keys("A").reply("NO8");
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(testing::contains(m.screen.commands(), "DISPLAY,TITLE=SAVE CHANGES"));
    EXPECT_EQ(m.screen.unread(), 0u); // "A" was read: the click on row 20 did not leave
}

// Another manager saves the study guide while this one edits it: the save writes nothing
// until the supervisor answers.
TEST_F(editor_test, a_study_guide_changed_meanwhile_is_not_written_over_without_an_answer) {
    const std::string old_text = "CONTINENTS\r\n", pictures = "GLOBE\r\nOCEAN\r\n";
    const std::string mine = "XONTINENTS\r\n", theirs = "THEIR TEXT\r\n";
    const std::string changed_box = "STUDY GUIDE CHANGED: Someone else saved this study guide "
                                    "while you were editing it. Which study guide shall be kept?";
    // OVR writes the edited text over the other one. KEE loads the other text into the editor, and
    // ESC goes back to the edited text; both go on editing, so a second "SAVE CHANGES" follows.
    // NEW puts the edited text into the files of a new lesson and ends with a notice. Without a
    // maker, NEW acts like ESC.
    const struct {
        const char* answer;
        bool new_lesson_offered;
        std::string text_after, new_text; // the text file, and GEOtxt.2 ("" for none)
        const char* shown_after;          // window row 1 when the editor ends
        std::vector<std::string> boxes_after;
    } cases[] = {
        {"OVR", true, mine, "", "XONTINENTS", {}},
        {"KEE", true, theirs, "", "THEIR TEXT", {"SAVE CHANGES"}},
        {"ESC", true, theirs, "", "XONTINENTS", {"SAVE CHANGES"}},
        {"NEW", true, theirs, mine, "XONTINENTS",
         {"SAVED AS A NEW LESSON: Your study guide was saved with a new lesson, lesson 2 of "
          "World Geography: a copy of the lesson you are editing, which you now edit."}},
        {"NEW", false, theirs, "", "XONTINENTS", {"SAVE CHANGES"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.new_lesson_offered ? "" : " without a new lesson"));
        test_machine fresh;
        fresh.write_file(text_file, old_text);
        fresh.write_file(picture_file, pictures);
        testing::faulty_files& files = testing::wrap_files();
        // Each file loads under a lock of its own; the other manager saves before the third.
        files.before_lock = [&](int request) {
            // Requests 1 and 2 are the loads of the text and the picture list. A change made
            // before them would simply be loaded, and no conflict would arise.
            if (request == 3) fresh.write_file(text_file, theirs);
        };
        fresh.screen.keys("X").keys(escape).reply("YES").reply(c.answer);
        // Queues what the case still has to answer: nothing after OVR, another Escape and a
        // refusal where editing goes on, or the acknowledgement of the notice.
        if (c.boxes_after.empty()) {
        } else if (c.boxes_after[0] == "SAVE CHANGES") {
            fresh.screen.keys(escape).reply("NO8");
        } else {
            fresh.screen.reply("AOK");
        }
        bool made = false;
        // Stands in for the creation of a lesson: it just names the files, and the editor is
        // expected to write both of them.
        const new_lesson_maker maker = [&]() -> std::optional<new_study_guide_files> {
            made = true;
            return new_study_guide_files{"GEOtxt.2", "GEOpic.2", "lesson 2 of World Geography"};
        };
        // An empty maker tells the editor that no new lesson can be offered.
        EXPECT_EQ(edit_study_guide(text_file, picture_file, 3, 4, 76, 12,
                                   c.new_lesson_offered ? maker : new_lesson_maker{}),
                  1);
        EXPECT_EQ(fresh.screen.unread(), 0u);
        EXPECT_EQ(fresh.read_file(text_file), c.text_after);
        EXPECT_EQ(fresh.read_file(picture_file), pictures);
        // The maker must not be called for any other answer, or a lesson would be created that
        // nobody asked for.
        EXPECT_EQ(made, !c.new_text.empty());
        EXPECT_EQ(fresh.has_file("GEOtxt.2"), !c.new_text.empty());
        if (!c.new_text.empty()) {
            EXPECT_EQ(fresh.read_file("GEOtxt.2"), c.new_text);
            EXPECT_EQ(fresh.read_file("GEOpic.2"), pictures);
        }
        const auto shown = testing::message_boxes(fresh.screen);
        // Stops the case on a wrong count, since the boxes are indexed below.
        ASSERT_EQ(shown.size(), 2 + c.boxes_after.size());
        EXPECT_TRUE(shown[0].starts_with("SAVE CHANGES"));
        EXPECT_EQ(shown[1], changed_box);
        for (std::size_t i = 0; i < c.boxes_after.size(); ++i)
            EXPECT_TRUE(shown[2 + i].starts_with(c.boxes_after[i])) << shown[2 + i];
        const drawn_cells d(fresh.log);
        EXPECT_EQ(d.window_row(1), c.shown_after);
        EXPECT_TRUE(d.faults.empty()) << d.faults.front();
    }
}

} // namespace
} // namespace tq
