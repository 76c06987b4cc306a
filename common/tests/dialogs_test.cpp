// The message boxes and the name input box against the fake screen manager: whole command
// sequences on both displays, the answers to each reply, the name checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/run_state.h"
#include "tests/support/test_machine.h"

namespace tq {
namespace {

using commands = std::vector<std::string>;

// One box with the exact commands it must send on each display. show returns a char for every box,
// so that one loop can check them all.
struct box_case {
    const char* name;
    std::function<char()> show;
    commands ega;
    commands cga;
};

// The first line expected from this text has 35 characters, and the next word would make it 39, so
// the expected sequences hold for a wrapping width of 35 to 38.
const char* const long_message =
    "This message is long enough to need two lines in the box window.";

// Replies "AOK" for the message box (which answers nothing) and "YES" for the others, so
// that every box closes after one input.
std::vector<box_case> box_cases() {
    // On CGA the frame and DESP.IMG merges drop out and the rest keeps its order. The picture box
    // has the same list twice: its picture is merged on both displays, and its message is written
    // before the effects become visible again.
    return {
        {"yes_no_box",
         [] { return yes_no_box("QUIT", long_message); },
         {"OPTION,EFFECT,INVISIBLE", "OPEN,MESS_WIN.AID,10,20", "MERGE,MESS_WIN.IMG,10,20",
          "DISPLAY,TITLE=QUIT", "MERGE,DESP.IMG,10,20", "OPTION,EFFECT,VISIBLE",
          "DISPLAY,MESSAGE,1=This message is long enough to need",
          "DISPLAY,MESSAGE,2=two lines in the box window.", "SCREEN,INPUT", "CLOSE"},
         {"OPTION,EFFECT,INVISIBLE", "OPEN,MESS_WIN.AID,10,20", "DISPLAY,TITLE=QUIT",
          "OPTION,EFFECT,VISIBLE", "DISPLAY,MESSAGE,1=This message is long enough to need",
          "DISPLAY,MESSAGE,2=two lines in the box window.", "SCREEN,INPUT", "CLOSE"}},
        {"yes_no_cancel_box",
         [] { return yes_no_cancel_box("SAVE", "Save it?"); },
         {"OPTION,EFFECT,INVISIBLE", "OPEN,YNC.AID,7,20", "MERGE,YNC.IMG,7,20",
          "DISPLAY,TITLE=SAVE", "MERGE,DESP.IMG,7,20", "OPTION,EFFECT,VISIBLE",
          "DISPLAY,MESSAGE,1=Save it?", "SCREEN,INPUT", "CLOSE"},
         {"OPTION,EFFECT,INVISIBLE", "OPEN,YNC.AID,7,20", "DISPLAY,TITLE=SAVE",
          "OPTION,EFFECT,VISIBLE", "DISPLAY,MESSAGE,1=Save it?", "SCREEN,INPUT", "CLOSE"}},
        {"message_box",
         [] {
             message_box("FILE NOT FOUND", "Unable to open tqseries.dat.");
             // message_box returns nothing, so a fixed 'Y' stands in to meet the check shared with
             // the other boxes.
             return 'Y';
         },
         {"OPTION,EFFECT,INVISIBLE", "OPEN,MESSAGE.AID,10,20", "DISPLAY,TITLE=FILE NOT FOUND",
          "MERGE,DESP.IMG,10,20", "OPTION,EFFECT,VISIBLE",
          "DISPLAY,MESSAGE,1=Unable to open tqseries.dat.", "SCREEN,INPUT", "CLOSE"},
         {"OPTION,EFFECT,INVISIBLE", "OPEN,MESSAGE.AID,10,20", "DISPLAY,TITLE=FILE NOT FOUND",
          "OPTION,EFFECT,VISIBLE", "DISPLAY,MESSAGE,1=Unable to open tqseries.dat.",
          "SCREEN,INPUT", "CLOSE"}},
        {"picture_yes_no_box",
         [] { return picture_yes_no_box("PICTURE", "Use this picture?", "CAT.PIC"); },
         {"OPTION,EFFECT,INVISIBLE", "OPEN,MESSPICT.AID,5,20", "DISPLAY,TITLE=PICTURE",
          "MERGE,CAT.PIC,10,30", "DISPLAY,MESSAGE,1=Use this picture?",
          "OPTION,EFFECT,VISIBLE", "SCREEN,INPUT", "CLOSE"},
         {"OPTION,EFFECT,INVISIBLE", "OPEN,MESSPICT.AID,5,20", "DISPLAY,TITLE=PICTURE",
          "MERGE,CAT.PIC,10,30", "DISPLAY,MESSAGE,1=Use this picture?",
          "OPTION,EFFECT,VISIBLE", "SCREEN,INPUT", "CLOSE"}},
    };
}

// Whole lists are compared, so an extra, missing or reordered command fails, on either display.
TEST(message_boxes, send_their_whole_sequence_on_ega_and_cga) {
    for (const auto& box : box_cases()) {
        for (bool cga : {false, true}) {
            SCOPED_TRACE(std::string(box.name) + (cga ? " on CGA" : " on EGA"));
            testing::test_machine machine;
            run().cga_display = cga;
            machine.screen.reply(std::string(box.name) == "message_box" ? "AOK" : "YES");
            EXPECT_EQ(box.show(), 'Y');
            EXPECT_EQ(machine.screen.commands(), cga ? box.cga : box.ega);
        }
    }
}

// The replies go in one after the other; each box takes input again on the ones it does not
// answer, so the answer shows which reply ended it and the inputs how many were read.
struct answer_case {
    const char* box;
    std::vector<std::string_view> replies;
    char answer;
};

// Any name other than the first two opens the picture box; the table calls it "picture".
char ask_box(std::string_view box) {
    if (box == "yes_no") return yes_no_box("T", "M");
    if (box == "yes_no_cancel") return yes_no_cancel_box("T", "M");
    return picture_yes_no_box("T", "M", "P.PIC");
}

// "CAN" ends just the box with a cancel button; the two others pass over it. "ESC" means no where
// there is no cancel, and cancel where there is.
TEST(message_boxes, answer_their_replies) {
    const std::vector<answer_case> cases = {
        {"yes_no", {"YES"}, 'Y'},
        {"yes_no", {"NO8"}, 'N'},
        {"yes_no", {"ESC"}, 'N'},
        {"yes_no", {"CAN", "AOK", "RET", "HLP", "YES"}, 'Y'},
        {"yes_no_cancel", {"YES"}, 'Y'},
        {"yes_no_cancel", {"NO8"}, 'N'},
        {"yes_no_cancel", {"CAN"}, 'C'},
        {"yes_no_cancel", {"ESC"}, 'C'},
        {"yes_no_cancel", {"AOK", "RET", "NO8"}, 'N'},
        {"picture", {"YES"}, 'Y'},
        {"picture", {"NO8"}, 'N'},
        {"picture", {"ESC"}, 'N'},
        {"picture", {"CAN", "AOK", "NO8"}, 'N'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " ending on " + std::string(c.replies.back()));
        testing::test_machine machine;
        for (auto r : c.replies) machine.screen.reply(r);
        EXPECT_EQ(ask_box(c.box), c.answer);
        const auto& sent = machine.screen.commands();
        // The match is on the whole command, one "SCREEN,INPUT" for each reply read. For {"AOK",
        // "RET", "NO8"} that makes three: two replies passed over and the one that ends the box.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "SCREEN,INPUT"),
                  static_cast<long>(c.replies.size()));
        EXPECT_EQ(sent.back(), "CLOSE");
        // Nothing may be left over: an unread reply would mean that the box closed before the one
        // meant to end it.
        EXPECT_EQ(machine.screen.unread(), 0u);
    }
}

// Even "ESC" and "RET" do not close this box. The five replies before "AOK" each cost one more
// input, six in all, and the box is closed once.
TEST(message_boxes, message_box_closes_only_on_its_ok_button) {
    testing::test_machine machine;
    machine.screen.replies({"ESC", "YES", "NO8", "CAN", "RET", "AOK"});
    message_box("NOTE", "Read this.");
    const auto& sent = machine.screen.commands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "SCREEN,INPUT"), 6);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "CLOSE"), 1);
    EXPECT_EQ(sent.back(), "CLOSE");
}

// --- name input box ---

class name_input : public ::testing::Test {
protected:
    // The roster: "SUPERVISOR", "brown, ann", "Jones, Mary Ann", "Smith, John".
    void SetUp() override {
        // The file holds names first name first, while the name check compares them last name
        // first, so "John Smith" here is met as "Smith, John". The mixed case of "ann brown" lets
        // the tests show that case does not count.
        machine.write_file("plridx.dat", "1,ann brown\r\n2,Mary Ann Jones\r\n3,John Smith\r\n");
    }

    // Queues one try: Enter, then the field's content.
    void type(std::string_view text) { machine.screen.replies({"RET", text}); }

    // The test framework builds a new fixture for each test, so the replies, recorded commands and
    // files of one test do not reach the next.
    testing::test_machine machine;
};

// Both displays share one machine here, so the record is cleared before each pass, and name is set
// again because the accepted text replaces it. "Enter first and" is exactly 15 characters, the
// full width of a prompt line.
TEST_F(name_input, sends_its_sequence_on_ega_and_cga) {
    for (bool cga : {false, true}) {
        SCOPED_TRACE(cga ? "CGA" : "EGA");
        machine.screen.clear_record();
        run().cga_display = cga;
        std::string name = "Old Name";
        type("Peter Pan");
        EXPECT_EQ(name_input_box(name, "Enter first and last name:"), 1);
        EXPECT_EQ(name, "Peter Pan");
        commands expected = {"OPTION,EFFECT,INVISIBLE", "OPEN,INPBOX.AID,10,26"};
        // The frame picture belongs between the opening of the box and the return of the effects,
        // so it is added before the commands common to both displays.
        if (!cga) expected.push_back("MERGE,INPBOX.IMG,10,26");
        for (const char* c :
             {"OPTION,EFFECT,VISIBLE", "DISPLAY,INP25=Old Name", "DISPLAY,MESS,1=Enter first and",
              "DISPLAY,MESS,2=last name:", "SCREEN,FIRST,INP25",
              "EXIT,RET=V,ESC=A,UPA=U,DNA=D,TAB=N,BAT=P", "SCREEN,INPUT/RC",
              "SCREEN,RECOVER,INP25", "CLOSE"})
            expected.push_back(c);
        EXPECT_EQ(machine.screen.commands(), expected);
    }
}

// At 15 characters a line this prompt wraps to five lines: "one two three", "four five six",
// "seven eight", "nine ten eleven" and "twelve". The last two are dropped without notice.
TEST_F(name_input, shows_at_most_three_prompt_lines) {
    std::string name;
    machine.screen.reply("ESC");
    name_input_box(name, "one two three four five six seven eight nine ten eleven twelve");
    const auto& sent = machine.screen.commands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "DISPLAY,MESS,3=seven eight"), sent.end());
    for (const auto& c : sent) EXPECT_FALSE(c.starts_with("DISPLAY,MESS,4")) << c;
}

// "TAB" and "HLP" start the input again inside read_text_box; "ESC" then ends it without a text.
// The name is assigned after all the checks have passed, so leaving early cannot change it.
TEST_F(name_input, escape_leaves_the_name_unchanged) {
    std::string name = "Ann Brown";
    machine.screen.replies({"TAB", "HLP", "ESC"});
    EXPECT_EQ(name_input_box(name, "Enter the new name."), 0);
    EXPECT_EQ(name, "Ann Brown");
    EXPECT_EQ(machine.screen.commands().back(), "CLOSE");
}

// Typed names are put last name first before they are compared: "  john   smith " matches "Smith,
// John" despite its case and its extra spaces. Empty and blank tries are both empty after trimming
// and are offered again without a message.
TEST_F(name_input, refuses_empty_names_and_names_others_have) {
    // Each refused try is offered again, a name in use after a message that says whose it is;
    // the last try is accepted.
    struct {
        std::string_view typed;
        const char* why; // the first words of the message, none for an empty name
    } refused[] = {
        {"", nullptr},
        {"    ", nullptr},
        {"John Smith", "A student of that name exists."},
        {"JOHN SMITH", "A student of that name exists."},
        {"  john   smith ", "A student of that name exists."},
        {"Mary Ann Jones", "A student of that name exists."},
        {"Ann Brown", "A student of that name exists."},
        {"supervisor", "SUPERVISOR is the supervisor's name."},
        {"SuperVisor", "SUPERVISOR is the supervisor's name."},
    };
    // This old name is not in the roster, so no entry is exempt from the check as the user's own.
    std::string name = "Peter Pan";
    for (const auto& r : refused) {
        type(r.typed);
        // The message box reads its "AOK" before the field is offered again, so the reply has to
        // be queued between two tries. An empty name opens no box, and a reply queued for it would
        // be taken as input of the field.
        if (r.why) machine.screen.reply("AOK");
    }
    type("  John   Smith-Jones  ");
    EXPECT_EQ(name_input_box(name, "Enter the new name."), 1);
    // The reordering works on a copy, so the inner spaces survive in the accepted name.
    EXPECT_EQ(name, "John   Smith-Jones"); // kept as typed, only trimmed
    const auto& sent = machine.screen.commands();
    // Nine refused tries and the accepted one make ten inputs of the field. The "/RC" keeps them
    // apart from the plain "SCREEN,INPUT" of the message boxes.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "SCREEN,INPUT/RC"),
              static_cast<long>(std::size(refused) + 1));
    // Looks at the first message line alone, and at its start, because the text is wrapped and the
    // rest of the sentence may stand on later lines.
    auto message_starts = [&](const char* why) {
        return std::count_if(sent.begin(), sent.end(), [&](const std::string& c) {
            return c.starts_with(std::string("DISPLAY,MESSAGE,1=") + why);
        });
    };
    // Seven of the nine refusals open a box, five for students and two for the supervisor; the two
    // empty tries open none.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "DISPLAY,TITLE=NAME IN USE"), 7);
    EXPECT_EQ(message_starts("A student of that name exists."), 5);
    EXPECT_EQ(message_starts("SUPERVISOR is the supervisor's name."), 2);
    // The box itself and the seven message boxes.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "CLOSE"), 8);
    EXPECT_EQ(machine.screen.unread(), 0u);
}

// The comma is looked for before the name is reordered and compared. "Smith, John" is also the
// form of a roster entry, yet it must be refused under the title "NO COMMAS" and not as a name in
// use.
TEST_F(name_input, refuses_a_name_with_a_comma_and_says_why) {
    // The header line of a player file is "name, ,number": a comma would cut the name.
    std::string name;
    type("Smith, John");
    machine.screen.reply("AOK"); // the message box
    type("John Smith-Jones");
    EXPECT_EQ(name_input_box(name, "Enter first and last name:"), 1);
    EXPECT_EQ(name, "John Smith-Jones");
    const auto& sent = machine.screen.commands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "DISPLAY,TITLE=NO COMMAS"), sent.end());
    EXPECT_EQ(machine.screen.unread(), 0u);
}

// The old name is reordered to "Smith, John", and the entry equal to it is left out of the check,
// so a user can change the case of their own name. The new spelling is what comes back.
TEST_F(name_input, accepts_the_users_own_old_name_in_another_case) {
    std::string name = "John Smith";
    type("JOHN smith");
    EXPECT_EQ(name_input_box(name, "Enter the new name."), 1);
    EXPECT_EQ(name, "JOHN smith");
}

// "AOK" accepts the field just as "RET" does. The leading spaces go before the cut and do not use
// up any of the 30 characters: 10 + 1 + 9 + 1 leaves room for nine letters of the last name,
// "Fitzgeral".
TEST_F(name_input, accepts_the_ok_button_and_keeps_thirty_characters) {
    std::string name;
    machine.screen.replies({"AOK", "  Maximilian Alexander Fitzgerald-Smythe"});
    EXPECT_EQ(name_input_box(name, "Enter first and last name:"), 1);
    EXPECT_EQ(name, "Maximilian Alexander Fitzgeral");
}

// Without the index file the load has to rebuild it, and the wait notice makes that moment visible
// among the commands. The command just before it must be the last prompt line, which shows that
// the box was complete before the load began.
TEST_F(name_input, loads_the_roster_after_showing_the_box) {
    std::filesystem::remove(machine.folder() / "plridx.dat"); // rebuilt behind the wait notice
    std::string name;
    machine.screen.reply("ESC");
    name_input_box(name, "Enter first and last name:");
    const auto& sent = machine.screen.commands();
    const auto notice = std::find(sent.begin(), sent.end(), "OPEN,WAITMESS.IMG,9,9");
    // Stops the test when there is no notice, since the next check steps back from it and would
    // otherwise compare an unrelated command.
    ASSERT_NE(notice, sent.end());
    EXPECT_EQ(*(notice - 1), "DISPLAY,MESS,2=last name:");
}

} // namespace
} // namespace tq
