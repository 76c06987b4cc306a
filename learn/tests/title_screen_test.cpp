// Start-up, the title loop's dispatch of keys and clicks, and shut-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/run_state.h"
#include "learn/main_menu.h"
#include "learn/tests/screen_script.h"
#include "learn/title_screen.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using commands = std::vector<std::string>;

// The tests compare complete command lists, so this order is fixed: the mode and the picture
// library are set before the title picture is used.
const commands ega_start = {"OPTION,INITIAL",        "MODE,16",
                            "LIBRARY,DISK,TQDE.LBR", "MOUSE,YES",
                            "MOUSE,DOUBLECLICK=RET", "OPTION,COLOR,M=0",
                            "USE,TQINTRO.IMG"};
// Differs from the EGA start in the mode, which is sent twice, and in the library the pictures are
// taken from.
const commands cga_start = {"OPTION,INITIAL",        "MODE,6",           "MODE,6",
                            "LIBRARY,DISK,TQDC.LBR", "MOUSE,YES",        "MOUSE,DOUBLECLICK=RET",
                            "OPTION,COLOR,M=0",      "USE,TQINTRO.IMG"};
// What show_help sends when there is no help file to show.
const commands help_without_file = {"OPEN,WAITMESS.IMG,9,9", "CLOSE"};

// Queues the replies that take the login screen straight back to the title.
void leave_login(testing::fake_screen& screen) { testing::answer_picker(screen, "ESC"); }

// The commands of a visit to the login left with ESC, then the title picture again.
commands menu_visit(bool cga = false) {
    // Records a real visit on a machine of its own, so these expectations follow the login screen
    // when it changes. It may be called while another test_machine is alive, as the key test does,
    // so the inner machine has to hand back to the outer one when it is destroyed.
    testing::test_machine m;
    run().cga_display = cga;
    leave_login(m.screen);
    run_main_menu();
    commands c = m.screen.commands();
    // The title picture is drawn again after the menu but not after help, which is why this
    // command is added here and not by the callers.
    c.push_back("USE,TQINTRO.IMG");
    return c;
}

commands joined(std::initializer_list<commands> parts) {
    commands all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Only a first argument of exactly "6" selects CGA: "66" merely begins with it, and in the last
// case it comes second.
TEST(title_screen, starts_ega_without_arguments_or_with_another_first_argument) {
    for (const auto& args : {std::vector<std::string>{}, {"7"}, {"66"}, {"16", "6"}}) {
        testing::test_machine m;
        // Set the wrong way round first, so that the check below shows the start-up clearing the
        // flag and not just finding it clear.
        run().cga_display = true;
        m.screen.keys("\x1b");
        run_title_screen(args);
        EXPECT_EQ(m.screen.commands(), joined({ega_start, {"MODE,3"}}));
        EXPECT_FALSE(run().cga_display);
    }
}

TEST(title_screen, starts_cga_with_6) {
    testing::test_machine m;
    m.screen.keys("\x1b");
    run_title_screen({"6", "x"});
    EXPECT_EQ(m.screen.commands(), joined({cga_start, {"MODE,3"}}));
    EXPECT_TRUE(run().cga_display);
}

// 45296 seconds is 12:34:56, that is 12 * 3600 + 34 * 60 + 56. The state can be compared exactly
// because ESC ends the loop before a random number is drawn.
TEST(title_screen, seeds_the_generator_with_the_time_of_day_and_shows_the_pointer) {
    testing::test_machine m;
    m.clock.seconds = 45296;
    m.device.mouse_present = true;
    m.screen.keys("\x1b");
    run_title_screen({});
    EXPECT_EQ(m.random.state, 45296u);
    EXPECT_TRUE(run().mouse_present);
    EXPECT_TRUE(m.device.shown);
    EXPECT_EQ(m.log.front(), "key_wait 1") << "waits with the key-wait notice";
}

TEST(title_screen, shut_down_deletes_the_temporary_files_only) {
    testing::test_machine m;
    // The subject list protects files by their code: TEMPR keeps its lesson files although they
    // begin with "TEMP", and GEO keeps GEO.$HS while X.$HS goes. The line without a comma checks
    // that a malformed entry does no harm to the others.
    m.write_file("tqseries.dat", "Temperature,TEMPR\r\nMaps,GEO\r\nBroken line\r\n");
    const char* gone[] = {"TEMP.FIL", "temp", "X.$HS"};
    // Beginning with "TEMP" is not enough to be deleted: TEMPLE.PIC belongs to no listed subject
    // and stays as well.
    const char* kept[] = {"tqtemp.dat", "plr.1", "tq.cfg",
                          "TEMPRles.1", "tempridx.dat", "TEMPRmys.dat", // a listed subject
                          "TEMPLE.PIC", "TEMP1.TMP", "GEO.$HS"};
    for (const char* name : gone) m.write_file(name, "x");
    for (const char* name : kept) m.write_file(name, "x");
    m.screen.keys("\x1b");
    run_title_screen({});
    for (const char* name : gone) EXPECT_FALSE(m.has_file(name)) << name;
    for (const char* name : kept) EXPECT_TRUE(m.has_file(name)) << name;
}

// The function gets a bare number and can't tell a plain key from an extended one. So 67 is both
// 'C' and F9, 79 both 'O' and End, and 46 means Alt+C but equally a typed full stop. 256 is the
// code of a click; at -1,-1 it lies in neither area.
TEST(title_choice, plain_and_extended_codes_compare_as_they_come) {
    using a = title_action;
    const std::pair<int, a> cases[] = {
        {'C', a::about_maker},   {'c', a::about_maker},   {46, a::about_maker},
        {67, a::about_maker},    {'O', a::about_product}, {'o', a::about_product},
        {24, a::about_product},  {79, a::about_product},  {27, a::leave},
        {13, a::main_menu},      {' ', a::main_menu},     {72, a::main_menu},
        {'x', a::main_menu},     {0, a::main_menu},       {256, a::main_menu},
    };
    for (const auto& [code, action] : cases)
        EXPECT_EQ(title_choice(code, -1, -1), action) << "code " << code;
}

// Both areas include their edges: x from 8 to 80 or from 103 to 168, with y from 14 to 27. The
// cases take opposite corners and the points one step outside, the gap between the areas and a far
// point, which all lead to the main menu.
TEST(title_choice, clicks_in_the_two_hot_areas) {
    using a = title_action;
    struct {
        int x, y;
        a action;
    } cases[] = {
        {8, 14, a::about_maker},    {80, 27, a::about_maker},   {44, 20, a::about_maker},
        {7, 20, a::main_menu},      {81, 20, a::main_menu},     {44, 13, a::main_menu},
        {44, 28, a::main_menu},     {103, 14, a::about_product}, {168, 27, a::about_product},
        {102, 20, a::main_menu},    {169, 20, a::main_menu},    {130, 28, a::main_menu},
        {90, 20, a::main_menu},     {300, 200, a::main_menu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(title_choice(256, c.x, c.y), c.action) << c.x << "," << c.y;
    // A key is never a click, wherever the pointer is.
    EXPECT_EQ(title_choice('x', 44, 20), a::main_menu);
}

enum class visit { help, menu, none };

// The display type matters only for the menu, whose visit is recorded afresh; without a help file
// the help commands are the same on both.
commands visit_commands(visit v, bool cga = false) {
    if (v == visit::help) return help_without_file;
    if (v == visit::menu) return menu_visit(cga);
    return {};
}

struct loop_case {
    std::string keys; // bytes before the final ESC
    std::vector<visit> visits;
    std::size_t left_unread = 0; // the final ESC when the keys end the loop themselves
};

TEST(title_screen, keys_lead_to_help_or_the_main_menu) {
    const commands back_from_menu = menu_visit();
    // If the recorded visit were empty, the title picture would come first and the cases below
    // would compare against nothing useful.
    ASSERT_EQ(back_from_menu.front(), "MERGE,BLANK.IMG,3,42");
    // An extended key arrives as a zero byte followed by its code. Those strings need an explicit
    // length of 2, since a plain literal would end at the zero and give an empty string.
    const loop_case cases[] = {
        {"C", {visit::help}},
        {"c", {visit::help}},
        {std::string("\0\x2e", 2), {visit::help}}, // Alt+C
        {std::string("\0\x43", 2), {visit::help}}, // F9
        {"O", {visit::help}},
        {std::string("\0\x4f", 2), {visit::help}}, // End
        {std::string("\0\x18", 2), {visit::help}}, // Alt+O
        {"x", {visit::menu}},
        {"\r", {visit::menu}},
        {std::string("\0\x48", 2), {visit::menu}}, // up arrow
        {std::string("\0\x1b", 2), {}, 1},         // extended 27 leaves too
        {"xC", {visit::menu, visit::help}},
    };
    for (const auto& c : cases) {
        testing::test_machine m;
        commands expected = ega_start;
        std::size_t key = 0;
        for (visit v : c.visits) {
            // One key (two bytes when extended) per visit; the login reads its replies after.
            const std::size_t size = c.keys[key] == '\0' ? 2 : 1;
            // Keys and login replies are queued alternately, in the order in which they will be
            // read: for "xC" that is x, the login's replies, then C.
            m.screen.keys(c.keys.substr(key, size));
            key += size;
            if (v == visit::menu) leave_login(m.screen);
            const commands part = visit_commands(v);
            expected.insert(expected.end(), part.begin(), part.end());
        }
        // Whatever no visit has used comes next. For the extended 27 these are both of its bytes,
        // which already end the loop, so the ESC added here is the one left unread.
        m.screen.keys(c.keys.substr(key)).keys("\x1b");
        expected.push_back("MODE,3");
        run_title_screen({});
        EXPECT_EQ(m.screen.commands(), expected) << "keys \"" << c.keys << "\"";
        EXPECT_EQ(m.screen.unread(), c.left_unread);
    }
}

// Only y is doubled on CGA: 7 becomes 14, the first row of the area, 13 becomes 26 and is inside,
// and 14 becomes 28, just below it. The x values 40 and 130 give the same areas on both displays.
TEST(title_screen, clicks_use_the_pointer_position_doubled_on_cga) {
    struct {
        bool cga;
        int x, y;
        visit expected;
    } cases[] = {
        {false, 40, 20, visit::help}, {false, 130, 20, visit::help},
        {false, 90, 20, visit::menu}, {true, 40, 7, visit::help},
        {true, 40, 14, visit::menu},  {true, 130, 13, visit::help},
    };
    for (const auto& c : cases) {
        testing::test_machine m;
        m.device.mouse_present = true;
        // Button down for the poll and the two position reads, then up while ESC is typed.
        const mouse_state down{c.x, c.y, 1};
        m.device.mouse_reads = {down, down, down, {0, 0, 0}};
        // The login's replies must stand before the ESC that ends the title loop, or the login
        // would take that key.
        if (c.expected == visit::menu) leave_login(m.screen);
        m.screen.keys("\x1b");
        run_title_screen(c.cga ? std::vector<std::string>{"6"} : std::vector<std::string>{});
        const commands visit_part = visit_commands(c.expected, c.cga);
        EXPECT_EQ(m.screen.commands(), joined({c.cga ? cga_start : ega_start, visit_part,
                                               {"MODE,3"}}))
            << (c.cga ? "CGA " : "EGA ") << c.x << "," << c.y;
    }
}

// The x opens the main menu, whose login then finds no reply. The exception has to pass through
// both the menu and the title loop to reach the caller.
TEST(title_screen, closed_input_ends_the_loop_with_input_closed) {
    testing::test_machine m;
    m.screen.keys("x");
    EXPECT_THROW(run_title_screen({}), input_closed);
}

} // namespace
} // namespace tq
