// The lesson editor against the fake screen manager: start, items and pages, the picture list,
// the leave check and the lesson file it saves.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/run_state.h"
#include "data/tests/data_fixtures.h"
#include "learn/tests/command_checks.h"
#include "learn/tests/screen_script.h"
#include "manager/lesson_editor.h"
#include "manager/tests/editor_script.h"
#include "tests/support/faulty_files.h"
#include "tests/support/test_machine.h"
#include "tests/support/file_contents.h"

namespace tq::testing {
namespace {

// Runs edit_lesson from start to end against queued replies, then checks the commands, the message
// boxes and the lesson file. Replies must stand in the order the editor reads them: the first
// display of the picture list, the places of the markers, then for each input its ending reply and
// a read-back of the form, and last the answers to questions. A read-back replaces what the editor
// holds for the item shown and for the lesson's title and description, so a test that means no
// change must give back the form as it was displayed.
constexpr int list_rows = 7; // rows of the picture list
// Has to agree with the prefix GEO and the number 3 passed to edit_lesson; the names GEOTXT.3,
// GEOidx.dat and GEOLES.4 used below follow from the same pair.
const std::string file = "GEOLES.3";

struct editor : ::testing::Test {
    test_machine m;

    // The replies of the start: the picture list shown once, then the places of the markers
    // of the complete items of page 1.
    void answer_start(int markers = 0) {
        // The list's replies come first because the editor draws the list before the markers. A
        // wrong marker count shifts the later replies, so that a place would be taken for an input
        // or the other way round.
        answer_display_only(m.screen, list_rows);
        for (int i = 0; i < markers; ++i)
            m.screen.reply("17,67");
    }

    // One input ended with `reply`, and the read-back after it.
    void answer_input(std::string_view reply, const form_values& form = {},
                      std::string_view place = "") {
        // The default form is an empty item with an empty title, and reading it back clears both.
        // Give a place when the item handed back has a question and an answer, since the editor
        // then asks where its marker goes.
        m.screen.reply(reply);
        answer_read_back(m.screen, form, place);
    }

    // Leaving with Escape, the read-back of an empty item and the answer of the question.
    void answer_leave(std::string_view answer = "NO8") {
        // The empty read-back also wipes the title, so the question that follows is a NOT FINISHED
        // box that asks for a title, even for a lesson that was complete when loaded.
        answer_input("ESC");
        m.screen.reply(answer);
    }

    // A reply left over means that the editor read less than the test expected, so this check
    // guards the order of the whole script and not just its end.
    void run_editor() {
        edit_lesson(file, "World Geography", "GEO", 3);
        EXPECT_EQ(m.screen.unread(), 0u);
    }

    // The form as the editor first shows the lesson file (the editor is left at once).
    form_values first_form(int markers) {
        // The editor is left with No, so the lesson file stays as it is. The form is taken from
        // the last DISPLAY of each field before the record is cleared; the later run then starts
        // with an empty record, and its checks cannot match commands of this one.
        answer_start(markers);
        answer_leave();
        run_editor();
        form_values shown = shown_form(m.screen.commands());
        m.screen.clear_record();
        return shown;
    }

    std::vector<std::string> boxes() const { return message_boxes(m.screen); }
};

item_lines with_picture(std::string picture) {
    item_lines item;
    item.picture = std::move(picture);
    return item;
}

// The end of a run: the read-back after the last input, F10, its read-back and Yes to save.
void answer_leave_saving(fake_screen& screen, const form_values& form, std::string_view place) {
    // The form is queued twice because two inputs are read back: the one whose reply the caller
    // has queued already, and F10. The item is complete both times, so the place is needed twice
    // as well.
    answer_read_back(screen, form, place);
    screen.reply("QUT");
    answer_read_back(screen, form, place);
    screen.reply("YES");
}

// The title is filled in because each read-back sets the lesson's title. Type "1" is saved as the
// letter T, "2" as P and "3" as B, which serves for both test and practice.
form_values typed(std::string question, std::string answer, std::string type = "3") {
    form_values v;
    v.title = "Capitals of Europe";
    v.question1 = std::move(question);
    v.answer_a = std::move(answer);
    v.type = std::move(type);
    return v;
}

TEST_F(editor, a_new_lesson_left_at_once_is_not_finished_and_writes_nothing) {
    answer_start();
    answer_leave("NO8");
    run_editor();
    const auto& c = m.screen.commands();
    // The screen is built with the effect set to invisible and then shown at once; closing it at
    // the end follows the same pattern.
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 3),
              seq({"OPTION,EFFECT,INVISIBLE", "OPEN,LESS_ED.AID,1,1",
                   "DISPLAY,SUB_LES=World Geography, Lesson Number 3 (GEOLES.3)"}));
    EXPECT_TRUE(contains(c, "DISPLAY,vision,1=NO PICTURE"));
    EXPECT_TRUE(
        sent_in_order(c, {"DISPLAY,NUMBER=1", "OPTION,EFFECT,VISIBLE",
                          "EXIT,RET=N,ESC=A,UPA=P,DNA=N,TAB=N,BAT=P", "SCREEN,INPUT/CONTROL"}));
    EXPECT_EQ(std::vector<std::string>(c.end() - 3, c.end()),
              seq({"OPTION,EFFECT,INVISIBLE", "CLOSE", "OPTION,EFFECT,VISIBLE"}));
    // An empty lesson falls short on all three counts, and the box names them in a fixed order:
    // test, practice, title.
    EXPECT_EQ(boxes(), seq({"NOT FINISHED: You have NOT completed all items. Not enough TEST "
                            "questions. Not enough PRACTICE questions. Needs a Title."}));
    EXPECT_TRUE(contains(c, "OPEN,YNC.AID,7,20"));
    EXPECT_EQ(count_starting(c, "SCREEN,COORD"), 0); // no marker on any page
    EXPECT_FALSE(m.has_file(file));
}

TEST_F(editor, cancel_and_escape_in_the_question_go_back_to_editing) {
    // Each answer gets two attempts to leave, Escape and then F10. The question opening twice
    // shows that the first answer led back to the form and that both keys ask it.
    for (std::string_view answer : {"CAN", "ESC"}) {
        test_machine fresh;
        answer_display_only(fresh.screen, list_rows);
        fresh.screen.reply("ESC");
        answer_read_back(fresh.screen, {});
        fresh.screen.reply(answer);
        fresh.screen.reply("QUT");
        answer_read_back(fresh.screen, {});
        fresh.screen.reply("NO8");
        edit_lesson(file, "World Geography", "GEO", 3);
        EXPECT_EQ(fresh.screen.unread(), 0u) << answer;
        EXPECT_EQ(count_starting(fresh.screen.commands(), "OPEN,YNC.AID"), 2) << answer;
    }
}

// The question on leaving a loaded lesson, by the items it holds.
TEST_F(editor, leave_check_counts_test_and_practice_items_and_wants_a_title) {
    struct check_case {
        std::string title;
        std::vector<item_lines> items;
        std::string box;
    };
    // Works on its own copy of the list; the index counts from 0, so 4 is the fifth item.
    auto with_answer = [](std::vector<item_lines> items, std::size_t i, std::string answer) {
        items[i].answers = std::move(answer);
        return items;
    };
    // The third argument of items_of is the first item number, so the second list carries on from
    // the first: ten practice items 1 to 10, then ten test items 11 to 20.
    auto join = [](std::vector<item_lines> a, const std::vector<item_lines>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::string not_finished = "NOT FINISHED: You have NOT completed all items. ";
    // Ten test and ten practice items are needed, and a B item counts for both. Ten B items are
    // therefore enough, while nine T and one B give ten test items but a single practice item. One
    // blank answer among ten B items leaves nine for either side, so both shortages are named.
    const check_case cases[] = {
        {"Capitals", items_of(10, "B"), "SAVE LESSON: You have completed all items."},
        {"Capitals", items_of(10, "BX"), "SAVE LESSON: You have completed all items."},
        {"Capitals", join(items_of(10, "P"), items_of(10, "T", 11)),
         "SAVE LESSON: You have completed all items."},
        {"Capitals", join(items_of(9, "T"), items_of(1, "B", 10)),
         not_finished + "Not enough PRACTICE questions."},
        {"Capitals", join(items_of(9, "P"), items_of(1, "B", 10)),
         not_finished + "Not enough TEST questions."},
        {"   ", items_of(10, "B"), not_finished + "Needs a Title."},
        // an item without an answer, or without a type letter, counts for neither side
        {"Capitals", with_answer(items_of(10, "B"), 4, "  "),
         not_finished + "Not enough TEST questions. Not enough PRACTICE questions."},
        {"Capitals", items_of(10, ""),
         not_finished + "Not enough TEST questions. Not enough PRACTICE questions."},
    };
    for (const check_case& c : cases) {
        test_machine fresh;
        fresh.write_file(file, lesson_text(c.title, c.items));
        answer_display_only(fresh.screen, list_rows);
        // Ten places are queued for each case, also where an item lacks its answer or its type
        // letter.
        for (int i = 0; i < 10; ++i)
            fresh.screen.reply("17,67");
        fresh.screen.reply("ESC");
        // Leaving reads item 1 back before the count is made, so the form must repeat what the
        // file holds; an empty one would drop the item and the title and change the box under
        // test.
        form_values first; // item 1 as the form shows it
        first.title = c.title;
        first.description = "A lesson.";
        first.prompt = "Answer this.";
        first.question1 = "What is it?";
        first.answer_a = c.items[0].answers;
        // T gives "1", P gives "2" and the rest "3", which also covers the code without a type
        // letter. In that case item 1 comes back as a B item, but one item is still far from ten.
        first.type = c.items[0].code.find('T') != std::string::npos   ? "1"
                     : c.items[0].code.find('P') != std::string::npos ? "2"
                                                                      : "3";
        // A code that ends in X has its "must" field set to Y.
        first.must = c.items[0].code.ends_with('X') ? "Y" : "N";
        answer_read_back(fresh.screen, first, "17,67");
        fresh.screen.reply("NO8");
        edit_lesson(file, "World Geography", "GEO", 3);
        EXPECT_EQ(fresh.screen.unread(), 0u) << c.box;
        EXPECT_EQ(message_boxes(fresh.screen), seq({c.box}));
    }
}

TEST_F(editor, saves_the_complete_items_in_slot_order) {
    answer_start();
    form_values first = typed("Which city is the capital of France?", "Paris");
    first.description = "Cities and countries.";
    first.prompt = "Choose one.";
    first.must = "Y";
    // B without a remark, C with one, D a remark without its answer
    first.wrong = {"Lyon", "", "Nice", " Too far south ", "  ", "Forgotten answer"};
    // The form queued with "2" is that of item 1: the editor reads back the item it is leaving
    // before it shows the one asked for. The forms below are shifted by one input in the same way.
    answer_input("2", first, "17,67");
    form_values second = typed("The capital of Italy?", " Rome|Roma ", "1");
    second.prompt = "  Type the name.";
    answer_input("3", second, "17,73");
    // Item 3 has a question but a blank answer, so it is not complete: no place is asked for and
    // the item is missing from the saved file.
    answer_input("5", typed("A question without an answer?", "  "));
    // The two question lines are joined with one space, giving "Which city is the capital of
    // Spain?".
    form_values fifth = typed("Which city is the capital of", "Madrid", "2");
    fifth.question2 = "Spain?";
    fifth.title = "  Capitals of Europe ";
    // Title and description belong to the lesson, so the last read-back decides. The forms of
    // items 2 and 3 left the description empty, and this one puts it back; the blanks around both
    // are trimmed on saving.
    fifth.description = " Cities and countries.  ";
    fifth.wrong = {"Barcelona", " ", "", "", "", ""};
    answer_input("QUT", fifth, "19,67");
    m.screen.reply("YES"); // an unfinished lesson can be saved
    run_editor();

    // Four lines head the file: title, description, an empty line and the number of items, here 3.
    // Nine lines follow for each item: code, prompt, question, answer, B, C, D, picture and an
    // empty line. A remark is joined to its wrong answer with "@", as in "Nice@Too far south"; the
    // remark in D has no answer and is dropped. Numbers come from the slots, so the third saved
    // item is 5 and not 3.
    EXPECT_EQ(m.read_file(file), dos_lines({"Capitals of Europe",
                                            "Cities and countries.",
                                            "",
                                            "3",
                                            "1BX",
                                            "Choose one.",
                                            "Which city is the capital of France?",
                                            "Paris",
                                            "Lyon",
                                            "Nice@Too far south",
                                            "",
                                            "",
                                            "",
                                            "2T",
                                            "Type the name.",
                                            "The capital of Italy?",
                                            "Rome|Roma",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "5P",
                                            "",
                                            "Which city is the capital of Spain?",
                                            "Madrid",
                                            "Barcelona",
                                            "",
                                            "",
                                            "",
                                            ""}));
    EXPECT_EQ(boxes()[0].substr(0, 13), "NOT FINISHED:");
}

TEST_F(editor, the_save_and_the_catalogue_deletion_hold_one_folder_lock) {
    m.write_file("GEOidx.dat", "1,An older title\r\n");
    // Has to come before the run, so that the load and the save go through the wrapper.
    auto& faults = testing::wrap_files();
    answer_start();
    form_values only = typed("Which city is the capital of France?", "Paris");
    only.title = "Capitals";
    answer_input("QUT", only, "17,67");
    m.screen.reply("YES");
    run_editor();
    EXPECT_TRUE(m.has_file(file));
    EXPECT_FALSE(m.has_file("GEOidx.dat")) << "a reader rebuilds it with the new title";
    EXPECT_TRUE(faults.only_under_lock("replace " + testing::faulty_files::lower(file)));
    // With the lock released between the two steps, a reader could find the new lesson beside a
    // catalogue that still lists the old title.
    EXPECT_TRUE(faults.only_under_lock("remove geoidx.dat"));
}

// Saved from slots 0, 1 and 4, the items load into slots 0 to 2; an item keeps its stored
// code until it is read back from the form.
TEST_F(editor, loaded_items_fill_the_first_slots_and_take_their_numbers_when_read_back) {
    m.write_file(file, dos_lines({"Capitals", "Cities.", "", "3", "1BX", "",   "Paris?", "Paris",
                                  "Lyon",     "",        "", "",  "",    "2T", "",       "Rome?",
                                  "Rome",     "",        "", "",  "",    "",   "5P",     "",
                                  "Madrid?",  "Madrid",  "", "",  "",    "",   ""}));
    const form_values item1 = first_form(3);
    EXPECT_EQ(item1.wrong[1], " "); // a B line without "@" has the remark " "

    answer_start(3);
    // Slot 3 now holds the item stored as "5P". The read-back for this input is still that of item
    // 1, given back as it was displayed.
    answer_input("3", item1, "17,67");
    // This read-back gives the item the number of its slot, so "5P" is saved as "3P". Title and
    // description repeat the file's, because typed() would bring another title along.
    form_values item3 = typed("Madrid?", "Madrid", "2");
    item3.title = "Capitals";
    item3.description = "Cities.";
    answer_input("QUT", item3, "18,67");
    m.screen.reply("YES");
    run_editor();
    const auto& c = m.screen.commands();
    EXPECT_TRUE(sent_in_order(c, {"SCREEN,COORD,1", "MERGE,1.GRN,17,67", "SCREEN,COORD,2",
                                  "MERGE,2.GRN,17,67", "SCREEN,COORD,3", "MERGE,3.GRN,17,67",
                                  "OPTION,EFFECT,VISIBLE"}));
    // Moving to another item puts the cursor on its prompt.
    EXPECT_TRUE(
        sent_in_order(c, {"DISPLAY,NUMBER=3", "DISPLAY,QUES,1=Madrid?", "SCREEN,FIRST,ITEMPRMPT"}));
    // item 1 read back: the remark " " is no remark; item 2 never read back keeps "2T"
    EXPECT_EQ(m.read_file(file),
              dos_lines({"Capitals", "Cities.", "", "3", "1BX", "",   "Paris?", "Paris",
                         "Lyon",     "",        "", "",  "",    "2T", "",       "Rome?",
                         "Rome",     "",        "", "",  "",    "",   "3P",     "",
                         "Madrid?",  "Madrid",  "", "",  "",    "",   ""}));
}

// A save deletes the catalogue only when it changes the lesson's row there (the title line), so
// that opening and leaving a lesson does not make the next reader rebuild it.
TEST_F(editor, a_save_keeps_the_catalogue_unless_the_title_line_changed) {
    // The comparison heeds upper and lower case: "capitals" differs from "Capitals" and so drops
    // the catalogue.
    const struct {
        const char* title;
        bool kept;
    } cases[] = {{"Capitals", true}, {"Capitals of Europe", false}, {"capitals", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Written anew for each case, since the save before has changed it. The item is stored as
        // 5 but sits in slot 1, so the lesson file changes even when the title does not; the
        // catalogue must follow the title alone.
        m.write_file(file, dos_lines({"Capitals", "Cities.", "", "3", "5P", "", "Madrid?", "Madrid",
                                      "", "", "", "", ""}));
        m.write_file("GEOidx.dat", "3,Capitals\r\n");
        answer_start(1);
        form_values item = typed("Madrid?", "Madrid", "2");
        item.title = c.title;
        item.description = "Cities.";
        answer_input("QUT", item, "17,67");
        m.screen.reply("YES");
        run_editor();
        // The line end is part of the check, since "Capitals" alone would also match "Capitals of
        // Europe".
        EXPECT_TRUE(m.read_file(file).starts_with(c.title + std::string("\r\n"))) << "saved";
        EXPECT_EQ(m.has_file("GEOidx.dat"), c.kept);
    }
}

TEST_F(editor, the_item_buttons_and_the_pages) {
    // One sequence of inputs and the state it leads to. An input that leads nowhere shows itself
    // by adding no panel and no cursor move.
    struct page_case {
        std::vector<std::string> replies;
        std::vector<std::string> panels; // the panels merged, in order
        std::string number;              // the item shown last
        int first_prompts;               // times the cursor was put on the prompt
    };
    // The buttons count within the page, so "10" on the second page is item 20. Inputs without a
    // target change nothing: "11", the button of the item already shown, LES on the first page and
    // GRT on the third. In the last row two steps forward and two back make four moves, and the
    // fifth input is ignored.
    const page_case cases[] = {
        {{"1"}, {}, "1", 0},
        {{"3"}, {}, "3", 1},
        {{"3", "3"}, {}, "3", 1},
        {{"10"}, {}, "10", 1},
        {{"11"}, {}, "1", 0},
        {{"LES"}, {}, "1", 0},
        {{"GRT"}, {"11TO20"}, "11", 1},
        {{"GRT", "10"}, {"11TO20"}, "20", 2},
        {{"GRT", "GRT", "GRT"}, {"11TO20", "21TO30"}, "21", 2},
        {{"GRT", "LES"}, {"11TO20", "1TO10"}, "1", 2},
        {{"GRT", "GRT", "LES", "LES", "LES"}, {"11TO20", "21TO30", "11TO20", "1TO10"}, "1", 4},
    };
    for (const page_case& c : cases) {
        test_machine fresh;
        answer_display_only(fresh.screen, list_rows);
        for (const std::string& reply : c.replies) {
            fresh.screen.reply(reply);
            // Needed for the ignored inputs too, as the form is read back before the editor acts
            // on the reply.
            answer_read_back(fresh.screen, {});
        }
        fresh.screen.reply("ESC");
        answer_read_back(fresh.screen, {});
        fresh.screen.reply("NO8");
        edit_lesson(file, "World Geography", "GEO", 3);
        const auto& cmds = fresh.screen.commands();
        std::vector<std::string> panels;
        // The ending tells the page panels from the other merges, such as the markers. In
        // "MERGE,11TO20.AID,10,66" the name starts at position 6 and the dot is at 12, which
        // leaves "11TO20".
        for (const std::string& cmd : cmds)
            if (cmd.starts_with("MERGE,") && cmd.ends_with(".AID,10,66"))
                panels.push_back(cmd.substr(6, cmd.find('.') - 6));
        const std::string label = c.replies.back();
        EXPECT_EQ(panels, c.panels) << label;
        EXPECT_EQ(shown(cmds, "NUMBER"), c.number) << label;
        EXPECT_EQ(count_starting(cmds, "SCREEN,FIRST,ITEMPRMPT"), c.first_prompts) << label;
        EXPECT_EQ(fresh.screen.unread(), 0u) << label;
    }
}

TEST_F(editor, a_new_page_shows_its_own_markers) {
    m.write_file(file, lesson_text("Capitals", items_of(12, "B")));
    const form_values item1 = first_form(10);
    answer_start(10);
    answer_input("GRT", item1, "17,67");
    // These places are asked for after item 1 has been read back and before the next input, so
    // they are queued between the two. The leave that follows empties item 11 and needs no place.
    m.screen.replies({"17,67", "17,73"}); // the markers of items 11 and 12
    answer_leave();
    run_editor();
    const auto page2 =
        commands_between(m.screen.commands(), "MERGE,11TO20.AID,10,66", "OPTION,EFFECT,VISIBLE");
    // The position is asked for by the button's number on the page, 1 and 2, while the marker
    // merged carries the item's own number, 11 and 12.
    EXPECT_TRUE(sent_in_order(page2, {"DISPLAY,NUMBER=11", "SCREEN,COORD,1", "MERGE,11.GRN,17,67",
                                      "SCREEN,COORD,2", "MERGE,12.GRN,17,73"}));
    EXPECT_EQ(count_starting(page2, "SCREEN,COORD"), 2);
}

TEST_F(editor, leaving_the_picture_list_puts_the_cursor_on_type_or_on_the_last_remark) {
    // Tab goes forward to the type; Back-Tab and Escape go back to the last remark, the field
    // before the list.
    for (const auto& [key, first] : {std::pair{"TAB", "SCREEN,FIRST,TYPE"},
                                     {"BAT", "SCREEN,FIRST,DREMARK"},
                                     {"ESC", "SCREEN,FIRST,DREMARK"}}) {
        test_machine fresh;
        answer_display_only(fresh.screen, list_rows);
        // This reply moves from the form into the picture list. No read-back follows it; the form
        // is read when the list is left and has been drawn again without the cursor.
        fresh.screen.reply("*B*");
        answer_picker(fresh.screen, key, 1, list_rows);
        answer_display_only(fresh.screen, list_rows);
        answer_read_back(fresh.screen, {});
        fresh.screen.reply("ESC");
        answer_read_back(fresh.screen, {});
        fresh.screen.reply("NO8");
        edit_lesson(file, "World Geography", "GEO", 3);
        EXPECT_EQ(fresh.screen.unread(), 0u) << key;
        // The slice starts where the list is entered and runs up to the cursor move under test.
        // Colour option D is set to 159 for the list and must be back at S before the cursor goes
        // to the form.
        const auto after = commands_between(fresh.screen.commands(), "OPTION,COLOR,D=159", first);
        ASSERT_FALSE(after.empty()) << key;
        EXPECT_TRUE(contains(after, "OPTION,COLOR,D=S")) << key;
        EXPECT_EQ(after.back(), first) << key;
        // One move puts the cursor into the list and one puts it back into the form.
        EXPECT_EQ(count_starting(fresh.screen.commands(), "SCREEN,FIRST,"), 2) << key; // +picker
        // the picker's own keys: arrows move, Tab, Back-Tab and Escape end it
        EXPECT_TRUE(contains(fresh.screen.commands(),
                             "EXIT,ESC=A,FK0=V,RET=V,PGU=A,PGD=A,HOM=A,END=A,UPA=A,DNA=A,UPA=P,"
                             "DNA=N,TAB=A,BAT=A,ESC=A"));
    }
}

TEST_F(editor, a_picture_chosen_from_the_list_is_shown_and_saved_by_its_base_name) {
    struct picture_case {
        int row;            // the row picked with Enter
        std::string listed; // its text
        bool merged;        // the picture is merged into the box
        std::string saved;  // line 8 of the saved item
    };
    const picture_case cases[] = {
        {3, "SUN.PIC", true, "SUN"},
        {2, "MOON.PIC", true, "MOON"},
        {1, "NO PICTURE", false, ""},
    };
    for (const picture_case& c : cases) {
        test_machine fresh;
        fresh.write_file("sun.pic", "picture 1 1\nattr 31\nchars\nx\n");
        fresh.write_file("MOON.PIC", "picture 1 1\nattr 31\nchars\nx\n");
        fresh.write_file("GLOBE.CIC", "picture 1 1\nattr 31\nchars\nx\n");
        // an item that had a picture
        fresh.write_file(file, lesson_text("Capitals", {with_picture("GLOBE")}));
        answer_display_only(fresh.screen, list_rows);
        fresh.screen.reply("17,67");
        fresh.screen.reply("*B*");
        // Enter does not end the list: the editor shows the picture and opens the list again, so a
        // second picker reply is needed to get out.
        answer_picker(fresh.screen, "RET", c.row, list_rows);
        answer_picker(fresh.screen, "ESC", 1, list_rows);
        answer_display_only(fresh.screen, list_rows);
        answer_leave_saving(fresh.screen, typed("What is it?", "Right"), "17,67");
        edit_lesson(file, "World Geography", "GEO", 3);
        EXPECT_EQ(fresh.screen.unread(), 0u) << c.row;

        const auto& cmds = fresh.screen.commands();
        // the list holds the EGA pictures in name order after "NO PICTURE"
        EXPECT_TRUE(sent_in_order(cmds, {"DISPLAY,vision,1=NO PICTURE", "DISPLAY,vision,2=MOON.PIC",
                                         "DISPLAY,vision,3=SUN.PIC", "DISPLAY,vision,4="}));
        // Cuts out what is sent between the first pick and the next opening of the list, so that
        // pictures merged at the start are not counted.
        const auto chosen = commands_between(cmds, "SCREEN,INPUT/RC",
                                             "EXIT,ESC=A,FK0=V,RET=V,"
                                             "PGU=A,PGD=A,HOM=A,END=A,UPA=A,DNA=A,UPA=P,DNA=N,"
                                             "TAB=A,BAT=A,ESC=A");
        EXPECT_TRUE(contains(chosen, "MERGE,PIC_BOX.IMG,17,2")) << c.row;
        EXPECT_EQ(contains(chosen, "MERGE," + c.listed + ",18,3"), c.merged) << c.row;
        // The empty box is merged for "NO PICTURE" as well, and covers the picture shown before; a
        // chosen picture adds a second merge on top.
        EXPECT_EQ(count_starting(chosen, "MERGE,"), c.merged ? 2 : 1) << c.row;
        // the picker comes back showing the same rows, at the start, after the pick and
        // after leaving
        EXPECT_EQ(count_starting(cmds, "DISPLAY,vision,1=NO PICTURE"), 4) << c.row;
        const std::string saved = fresh.read_file(file);
        EXPECT_NE(saved.find("\r\nRight\r\n\r\n\r\n\r\n" + c.saved + "\r\n\r\n"), std::string::npos)
            << c.row << saved;
    }
}

// After a pick the list comes back with the rows it showed, so that the highlighted row (the
// screen keeps the cursor's row) is the picture Enter picked and every row stays in reach.
TEST_F(editor, the_picture_list_comes_back_with_the_rows_it_showed) {
    // The padded zero makes name order equal to number order. Row 1 is "NO PICTURE", so row n
    // holds picture n - 1.
    for (int n = 1; n <= 10; ++n) // the list: NO PICTURE, P01.PIC ... P10.PIC (11 rows)
        m.write_file("P" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".PIC",
                     "picture 1 1\nattr 31\nchars\nx\n");
    answer_start();
    m.screen.reply("*B*");
    // End shows rows 5 to 11; Enter on the fourth row picks row 8, P07.PIC
    m.screen.replies({"0", "0", std::to_string(list_rows), "END", "RET", "4"});
    answer_picker(m.screen, "ESC", 4, list_rows);
    answer_display_only(m.screen, list_rows);
    answer_leave_saving(m.screen, typed("What is it?", "Right"), "17,67");
    run_editor();
    const auto& c = m.screen.commands();
    const auto after_pick = commands_between(c, "MERGE,P07.PIC,18,3", "SCREEN,INPUT/RC");
    // Row 5 of the list is P04.PIC, so the fourth row on the screen is row 8, P07.PIC. A list that
    // started at the picked picture would have P10.PIC under the same cursor row.
    EXPECT_TRUE(contains(after_pick, "DISPLAY,vision,1=P04.PIC"));
    EXPECT_EQ(count_starting(after_pick, "DISPLAY,vision,1=P07.PIC"), 0);
    const auto left = commands_between(c, "OPTION,COLOR,D=159", "OPTION,COLOR,D=S");
    EXPECT_TRUE(contains(left, "DISPLAY,vision,1=P04.PIC"));
    EXPECT_NE(m.read_file(file).find("\r\nP07\r\n"), std::string::npos);
}

// The keys of the form's buttons work in the picture list too: F10 leaves the editor, PgDn
// shows the next page of items, F1 the help.
TEST_F(editor, a_button_key_in_the_picture_list_does_what_it_does_in_the_form) {
    struct key_case {
        std::string reply;
        std::string done; // a command that shows it was acted on
    };
    const key_case cases[] = {{"QUT", "OPEN,YNC.AID,7,20"}, {"GRT", "MERGE,11TO20.AID,10,66"}};
    for (const key_case& k : cases) {
        test_machine fresh;
        answer_display_only(fresh.screen, list_rows);
        fresh.screen.reply("*B*");
        answer_picker(fresh.screen, k.reply, 1, list_rows);
        answer_display_only(fresh.screen, list_rows);
        answer_read_back(fresh.screen, {});
        // F10 leads straight to the question after the read-back, while the next page keeps the
        // editor open, so that case still has to leave by itself.
        if (k.reply == "QUT") {
            fresh.screen.reply("NO8");
        } else {
            fresh.screen.reply("ESC");
            answer_read_back(fresh.screen, {});
            fresh.screen.reply("NO8");
        }
        edit_lesson(file, "World Geography", "GEO", 3);
        EXPECT_EQ(fresh.screen.unread(), 0u) << k.reply;
        // The list's colour is put back before the key is acted on, as when the list is left by
        // Tab or Escape.
        EXPECT_TRUE(sent_in_order(fresh.screen.commands(), {"OPTION,COLOR,D=S", k.done})) << k.reply;
    }
}

// With a typed answer in A the wrong answers are off: leaving the picture list backwards
// goes to A, and what B to D still hold is not saved.
TEST_F(editor, the_wrong_answers_of_a_typed_answer_are_not_saved) {
    item_lines old;
    old.answers = "Rome|Roma"; // a typed answer: B to D show switched off
    old.b = "Paris@Not Italy";
    old.c = "Milan";
    old.d = "Rome|rome|Roma";
    m.write_file(file, lesson_text("Capitals", {old}));
    // The form can still return values for B to D while they are switched off. The "|" in A marks
    // a typed answer, so the save must decide by A and write three empty lines whatever these
    // fields hold.
    form_values now = typed("The capital of Italy?", "Rome|rome|Roma");
    now.wrong = {"Paris", "Not Italy", "Milan", " ", "Turin", "North"};
    answer_start(1);
    m.screen.reply("*B*");
    answer_picker(m.screen, "BAT", 1, list_rows);
    answer_display_only(m.screen, list_rows);
    answer_leave_saving(m.screen, now, "17,67");
    run_editor();
    // The last remark is switched off here, so Back-Tab skips it and goes to the answer.
    EXPECT_TRUE(contains(m.screen.commands(), "SCREEN,FIRST,AINP"));
    EXPECT_FALSE(contains(m.screen.commands(), "SCREEN,FIRST,DREMARK"));
    EXPECT_EQ(m.read_file(file),
              "Capitals of Europe\r\n\r\n\r\n1\r\n1B\r\n\r\n"
              "The capital of Italy?\r\nRome|rome|Roma\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(editor, the_picture_list_holds_the_pictures_of_the_display_at_most_300_rows) {
    // Three digits keep name order equal to number order, and 305 files are more than the list
    // takes.
    for (int n = 1; n <= 305; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "P%03d.PIC", n);
        m.write_file(name, "x");
    }
    m.write_file("CGA.CIC", "x");
    answer_start();
    m.screen.reply("*B*");
    m.screen.replies({"0", "0", std::to_string(list_rows), "END", "ESC", "7"});
    answer_display_only(m.screen, list_rows);
    answer_read_back(m.screen, {});
    answer_leave();
    run_editor();
    const auto& c = m.screen.commands();
    // "NO PICTURE" uses one of the 300 rows, which leaves 299 pictures. End shows rows 294 to 300,
    // so the seventh row is P299.PIC. With CGA.CIC in the list, which sorts before the P names,
    // P298.PIC would stand there.
    EXPECT_TRUE(contains(c, "DISPLAY,vision,7=P299.PIC"));
    EXPECT_EQ(count_starting(c, "DISPLAY,vision,7=P300"), 0);
    EXPECT_EQ(count_starting(c, "DISPLAY,vision,7=CGA"), 0);
}

TEST_F(editor, on_cga_the_list_and_the_pictures_are_cic_files) {
    // Has to be set before the editor starts, as the list is filled and the picture merged during
    // the start.
    run().cga_display = true;
    m.write_file("GLOBE.CIC", "picture 1 1\nattr 31\nchars\nx\n");
    m.write_file("GLOBE.PIC", "picture 1 1\nattr 31\nchars\nx\n");
    m.write_file(file, lesson_text("Capitals", {with_picture("GLOBE")}));
    answer_start(1);
    answer_leave();
    run_editor();
    const auto& c = m.screen.commands();
    EXPECT_TRUE(sent_in_order(
        c, {"DISPLAY,vision,1=NO PICTURE", "DISPLAY,vision,2=GLOBE.CIC", "DISPLAY,vision,3="}));
    // The item stores the base name GLOBE and the editor adds the ending for the display, so the
    // same lesson shows a .PIC file on one display and a .CIC file on the other.
    EXPECT_TRUE(contains(c, "MERGE,GLOBE.cic,18,3"));
    // The place is still asked for, which is why the start needs its one marker reply, but no .GRN
    // picture is merged for it on this display.
    EXPECT_TRUE(contains(c, "SCREEN,COORD,1"));
    EXPECT_EQ(count_starting(c, "MERGE,1.GRN"), 0);
}

TEST_F(editor, leaving_answer_a_switches_the_wrong_answers) {
    // A "|" or a "*" in A makes it a typed answer, and the wrong answers are switched off with
    // "-"; a plain answer switches them on with "+".
    for (const auto& [answer, sign] :
         {std::pair{"Paris|Lutetia", "-"}, {"*aris", "-"}, {"Paris", "+"}}) {
        test_machine fresh;
        answer_display_only(fresh.screen, list_rows);
        // Leaving A is read in three steps: the reply that ended the input, the text of A, then
        // the field and row where the cursor now stands.
        fresh.screen.reply("*A*").reply(answer).replies({"BINP", "1"});
        answer_read_back(fresh.screen, {});
        fresh.screen.reply("ESC");
        answer_read_back(fresh.screen, {});
        fresh.screen.reply("NO8");
        edit_lesson(file, "World Geography", "GEO", 3);
        EXPECT_EQ(fresh.screen.unread(), 0u) << answer;
        EXPECT_TRUE(sent_in_order(
            fresh.screen.commands(),
            {"SCREEN,INPUT/CONTROL", "SCREEN,RECOVER,AINP",
             std::string("SCREEN,SELECT,") + sign + ",BINP,BREMARK,CINP,CREMARK,DINP,DREMARK",
             "SCREEN,RECOVER,LES_TIT"}))
            << answer;
        // The cursor went to BINP, a field of the form, so the list must stay closed.
        EXPECT_FALSE(contains(fresh.screen.commands(), "SCREEN,FIRST,vision")) << answer;
    }
}

TEST_F(editor, a_click_from_answer_a_into_the_picture_list_opens_the_list) {
    answer_start();
    // The cursor stands in the list's field, "vision", on row 3, so the editor opens the list
    // without a "*B*" reply. "Paris" is a plain answer, so the wrong answers stay on and Escape
    // leads to the last remark.
    m.screen.reply("*A*").reply("Paris").replies({"vision", "3"});
    answer_picker(m.screen, "ESC", 3, list_rows);
    answer_display_only(m.screen, list_rows);
    answer_read_back(m.screen, {});
    answer_leave();
    run_editor();
    EXPECT_TRUE(sent_in_order(m.screen.commands(),
                              {"SCREEN,RECOVER,AINP", "SCREEN,CURRENT", "SCREEN,FIRST,vision",
                               "SCREEN,INPUT/RC", "SCREEN,FIRST,DREMARK"}));
}

TEST_F(editor, help_shows_the_lesson_editor_section) {
    // A line that starts with "~" opens a section. The editor's section comes second here, so
    // showing the file from its top would fail the test.
    m.write_file("tqhelp.txt", "~other.hlp\nNot this one\n~CREATMOD.HLP\nThe lesson editor\n");
    answer_start();
    // The form is read back before the help opens, which is why RECOVER,MUST, the last field of a
    // read-back, comes ahead of the help screen.
    answer_input("HLP");
    answer_picker(m.screen, "ESC", 1, 13);
    answer_leave();
    run_editor();
    const auto& c = m.screen.commands();
    EXPECT_TRUE(sent_in_order(c, {"SCREEN,RECOVER,MUST", "OPEN,HELP_SCR.AID,4,8",
                                  "DISPLAY,vision,1=The lesson editor", "SCREEN,FIRST"}));
}

TEST_F(editor, a_failed_save_keeps_the_old_lesson_and_says_so) {
    const std::string old = lesson_text("Old title", items_of(10, "B"));
    m.write_file(file, old);
    const form_values item1 = first_form(10);
    faulty_files& files = wrap_files();
    // Replacing the lesson file fails in the next run; the wrapper is given the name in lower
    // case.
    files.failing_replace = {"geoles.3"};
    answer_start(10);
    form_values changed = item1;
    changed.title = "New title";
    answer_input("QUT", changed, "17,67");
    // "AOK" closes the NOT SAVED box, and the editor returns to the form instead of closing, so
    // the edited lesson is not lost with the failed save.
    m.screen.reply("YES").reply("AOK");
    answer_leave("NO8"); // still in the editor: leaving without saving
    run_editor();
    EXPECT_EQ(m.read_file(file), old);
    // The third box names all the shortages because answer_leave emptied item 1 and the title,
    // which leaves nine B items.
    EXPECT_EQ(boxes(), seq({"SAVE LESSON: You have completed all items.",
                            "NOT SAVED: The lesson could not be saved: the file GEOLES.3 could "
                            "not be written.",
                            "NOT FINISHED: You have NOT completed all items. Not enough TEST "
                            "questions. Not enough PRACTICE questions. Needs a Title."}));
}

// Another manager saves the lesson while this one edits it: the save finds the file changed
// and writes nothing until the supervisor answers.
TEST_F(editor, a_lesson_changed_meanwhile_is_not_written_over_without_an_answer) {
    const std::string old = lesson_text("Old title", items_of(10, "B"));
    const std::string theirs = lesson_text("Their title", items_of(10, "B"));
    const std::string changed_box = "LESSON CHANGED: Someone else saved this lesson while you "
                                    "were editing it. Which lesson shall be kept?";
    // Mine: the lesson as this editor saves it when nobody else changed it.
    m.write_file(file, old);
    const form_values item1 = first_form(10);
    form_values edited = item1;
    edited.title = "My title";
    answer_start(10);
    answer_input("QUT", edited, "17,67");
    m.screen.reply("YES");
    run_editor();
    // Taken from an undisturbed run, so that the cases below can compare whole files instead of
    // spelling out what the editor writes.
    const std::string mine = m.read_file(file);
    // Were the two equal, a kept file and an overwritten one could not be told apart.
    ASSERT_NE(mine, old);
    EXPECT_EQ(boxes(), seq({"SAVE LESSON: You have completed all items."}));

    // OVR writes my lesson over theirs, KEE drops mine and loads theirs, ESC returns to my form
    // without saving, and NEW saves mine under the next free number. With KEE and ESC the editor
    // stays open, which the entry "NOT FINISHED" stands for.
    const struct {
        const char* answer;
        std::string lesson_after, new_lesson; // the lesson file, and GEOLES.4 ("" for none)
        std::vector<std::string> boxes_after; // after the two questions
        bool reloaded;
    } cases[] = {
        {"OVR", mine, "", {}, false},
        {"KEE", theirs, "", {"NOT FINISHED"}, true},
        {"ESC", theirs, "", {"NOT FINISHED"}, false},
        {"NEW", theirs, mine, {"SAVED AS A NEW LESSON: Your lesson was saved as lesson 4. Lesson 3 "
                               "keeps the other change."}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // An earlier case may have left lesson 4 behind; the new lesson would then get number 5.
        for (const char* name : {"GEOLES.4", "GEOTXT.4", "GEOTXT.3"})
            std::filesystem::remove(m.folder() / name);
        m.write_file(file, old);
        m.write_file("GEOTXT.3", "The study text.\r\n");
        m.screen.clear_record();
        // Wrapped again in each case, because the hook below relies on request 2 being the save of
        // this very run.
        faulty_files& files = wrap_files();
        // The editor loads under the first lock; the other manager saves before the second.
        files.before_lock = [&](int request) {
            // Writing just before the lock is granted puts the other change between the load and
            // the save, so the check made under the lock has to find it.
            if (request == 2) m.write_file(file, theirs);
        };
        answer_start(10);
        answer_input("QUT", edited, "17,67");
        m.screen.reply("YES").reply(c.answer);
        if (std::string_view(c.answer) == "NEW") m.screen.reply("AOK");
        // After KEE the editor loads the lesson again and repeats the replies of a start, before
        // the input that leaves it.
        if (c.reloaded) answer_start(10);
        if (!c.boxes_after.empty() && c.boxes_after[0] == "NOT FINISHED") answer_leave("NO8");
        run_editor();
        EXPECT_EQ(m.read_file(file), c.lesson_after);
        EXPECT_EQ(m.has_file("GEOLES.4"), !c.new_lesson.empty());
        if (!c.new_lesson.empty()) {
            EXPECT_EQ(m.read_file("GEOLES.4"), c.new_lesson);
            EXPECT_EQ(m.read_file("GEOTXT.4"), "The study text.\r\n") << "its study guide goes with it";
        }
        const auto shown = boxes();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0], "SAVE LESSON: You have completed all items.");
        EXPECT_EQ(shown[1], changed_box);
        // The exact count rules out an extra box; the loop then compares beginnings, since the NOT
        // FINISHED entry gives just the title.
        ASSERT_EQ(shown.size(), 2 + c.boxes_after.size());
        for (std::size_t i = 0; i < c.boxes_after.size(); ++i)
            EXPECT_TRUE(shown[2 + i].starts_with(c.boxes_after[i])) << shown[2 + i];
        // A reload shows the other change in the form.
        const auto& commands = m.screen.commands();
        EXPECT_EQ(contains(commands, "DISPLAY,LES_TIT=Their title"), c.reloaded);
    }
}

// Two managers adding a lesson at once take the same number: the second save finds a file
// where there was none.
TEST_F(editor, a_new_lesson_whose_file_appeared_meanwhile_asks_too) {
    faulty_files& files = wrap_files();
    files.before_lock = [&](int request) {
        // At the load there was no file, so any file found at the save counts as a change, just as
        // different contents do.
        if (request == 2) m.write_file(file, lesson_text("Their lesson", items_of(10, "B")));
    };
    answer_start();
    form_values only = typed("Which city is the capital of France?", "Paris");
    answer_input("QUT", only, "17,67");
    m.screen.reply("YES").reply("NEW").reply("AOK");
    run_editor();
    EXPECT_TRUE(m.read_file(file).starts_with("Their lesson\r\n"));
    // Number 3 is taken by the other lesson by now, so this one goes to 4.
    EXPECT_TRUE(m.read_file("GEOLES.4").starts_with("Capitals of Europe\r\n"));
    // The heading changes too, so the supervisor sees which lesson the text now belongs to.
    EXPECT_EQ(shown(m.screen.commands(), "SUB_LES"), "World Geography, Lesson Number 4 (GEOLES.4)");
}

// The study guide, changed meanwhile by another manager, saved with a new lesson: the new
// lesson holds this editor's lesson and study guide, and the editor goes on with it.
TEST_F(editor, a_study_guide_saved_as_a_new_lesson_takes_the_editor_to_that_lesson) {
    const std::string old = lesson_text("Old title", items_of(10, "B"));
    m.write_file(file, old);
    m.write_file("GEOTXT.3", "CONTINENTS\r\n");
    const form_values item1 = first_form(10);
    faulty_files& files = wrap_files();
    // Locks: the lesson's load, the study guide's two loads, then its save.
    files.before_lock = [&](int request) {
        // The other text arrives just before the study guide's save, so the conflict concerns the
        // guide and not the lesson file.
        if (request == 4) m.write_file("GEOTXT.3", "THEIR TEXT\r\n");
    };
    form_values edited = item1;
    edited.title = "My title";
    answer_start(10);
    answer_input("STD", edited, "17,67");
    // X is typed over the first letter, turning CONTINENTS into XONTINENTS, and Escape leaves the
    // guide. The three replies are for the save question, the choice of a new lesson and the
    // notice.
    m.screen.keys("X").keys("\x1b").replies({"YES", "NEW", "AOK"});
    // From here the lesson being edited is number 4, so this save goes to GEOLES.4 and leaves
    // lesson 3 untouched.
    answer_input("QUT", edited, "17,67");
    m.screen.reply("YES");
    run_editor();
    EXPECT_EQ(m.read_file(file), old);
    EXPECT_EQ(m.read_file("GEOTXT.3"), "THEIR TEXT\r\n");
    EXPECT_EQ(m.read_file("GEOTXT.4"), "XONTINENTS\r\n");
    EXPECT_TRUE(m.read_file("GEOLES.4").starts_with("My title\r\n"));
    EXPECT_EQ(shown(m.screen.commands(), "SUB_LES"), "World Geography, Lesson Number 4 (GEOLES.4)");
    EXPECT_EQ(boxes(), seq({"SAVE CHANGES: Do you wish to save your latest changes?",
                            "STUDY GUIDE CHANGED: Someone else saved this study guide while you "
                            "were editing it. Which study guide shall be kept?",
                            "SAVED AS A NEW LESSON: Your study guide was saved with a new lesson, "
                            "lesson 4 of World Geography: a copy of the lesson you are editing, "
                            "which you now edit.",
                            "SAVE LESSON: You have completed all items."}));
}

TEST_F(editor, a_question_of_100_characters_and_a_lone_remark_are_saved_as_they_should_be) {
    item_lines item;
    item.question = "Which river flows through Cairo, is the longest in Africa, and ends in a "
                    "delta on the Mediterranean?";
    // Guards the length the test is about: the question has to be spread over the form's two lines
    // and joined again without losing a character.
    ASSERT_EQ(item.question.size(), 100u);
    item.answers = "Nile";
    item.b = "Congo@Too far south";
    item.c = "@A remark without its answer";
    m.write_file(file, lesson_text("Rivers", {item}));
    const form_values shown = first_form(1);
    // The lone remark is still shown in its own field when loaded; the save drops it, because C
    // has no answer to attach it to.
    EXPECT_EQ(shown.wrong[2], "");
    EXPECT_EQ(shown.wrong[3], "A remark without its answer");
    answer_start(1);
    answer_input("ESC", shown, "17,67");
    m.screen.reply("YES");
    run_editor();
    // The expected file is the original with an empty C line, so the question and the remark in B
    // must come back unchanged.
    item.c = "";
    EXPECT_EQ(m.read_file(file), lesson_text("Rivers", {item}));
}

TEST_F(editor, a_demo_lesson_loaded_and_saved_keeps_every_byte) {
    const std::string demo =
        file_contents(std::filesystem::path(TQ_SOURCE_DIR) / "course" / "GEOles.1");
    // An empty demo file would make the final comparison meaningless.
    ASSERT_FALSE(demo.empty());
    // The file goes in as lesson 3 although its source is lesson 1; the lesson number stands in
    // the file name alone, so the contents need no change.
    m.write_file(file, demo);
    const form_values item1 = first_form(10);
    answer_start(10);
    answer_input("ESC", item1, "17,67");
    m.screen.reply("YES");
    run_editor();
    EXPECT_EQ(boxes(), seq({"SAVE LESSON: You have completed all items."}));
    // Compares the whole file, so a lost blank line, a changed line end or a renumbered item would
    // show.
    EXPECT_EQ(m.read_file(file), demo);
}

} // namespace
} // namespace tq::testing
