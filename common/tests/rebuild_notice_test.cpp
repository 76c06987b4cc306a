// The wait notice around the rebuilds of the player index and the lesson catalogues, as the
// screens load them, and the typing of the lists of a school's students.
#include <gtest/gtest.h>

#include <string>

#include "common/rebuild_notice.h"
#include "data/tests/data_fixtures.h"

namespace tq {
namespace {

using testing::dos_lines;
// The notice is one form opened and closed again. Comparing whole records with this also proves
// that a rebuild sends nothing else to the screen.
const std::vector<std::string> wait_notice = {"OPEN,WAITMESS.IMG,9,9", "CLOSE"};

TEST(rebuild_notice, the_notice_shows_while_a_missing_player_index_is_rebuilt) {
    testing::test_machine m;
    m.write_file("PLR.3", "ann brown, ,3\r\n");
    roster list;
    // The result is one more than the number of students: 2 for a single one here, 1 for the
    // folder without any below.
    EXPECT_EQ(load_roster_with_notice(list), 2);
    EXPECT_EQ(m.screen.commands(), wait_notice);
    EXPECT_EQ(m.read_file("plridx.dat"), dos_lines({"3,ann brown"}));

    m.screen.clear_record();
    EXPECT_EQ(load_roster_with_notice(list), 2);
    EXPECT_TRUE(m.screen.commands().empty()) << "the rebuilt index is read the next time";

    // The newer machine takes the place of m, so the load finds no files and its commands go to
    // the new screen.
    testing::test_machine empty;
    EXPECT_EQ(load_roster_with_notice(list), 1);
    EXPECT_EQ(empty.screen.commands(), wait_notice) << "a folder without students rebuilds too";
}

TEST(rebuild_notice, the_notice_shows_while_a_missing_catalogue_is_rebuilt) {
    testing::test_machine m;
    m.write_file("ALGles.7", "Fractions, part one\r\nx\r\n");
    // The row is the number from the file's extension, padded to two characters, and the title up
    // to its first comma. Entry 0 is filler, which count() leaves out below.
    EXPECT_EQ(load_lesson_catalogue_with_notice("ALG").rows, (item_list{"", " 7 Fractions"}));
    EXPECT_EQ(m.screen.commands(), wait_notice);

    m.screen.clear_record();
    EXPECT_EQ(load_lesson_catalogue_with_notice("ALG").count(), 1);
    EXPECT_TRUE(m.screen.commands().empty()) << "the rebuilt catalogue is read the next time";
}

TEST(rebuild_notice, past_a_class_the_lists_of_students_type_ahead) {
    // 100 and 101 stand on both sides of the limit: a list of exactly 100 students does not type
    // ahead yet.
    for (int students : {0, 100, 101, 2000}) {
        testing::test_machine m;
        std::string index;
        for (int n = 1; n <= students; ++n)
            index += std::to_string(n) + ",Student " + std::to_string(1000 + n) + "\r\n";
        // With the index written beforehand the roster comes from it, and no student files are
        // needed even for 2000 names.
        m.write_file("plridx.dat", index);
        roster list;
        load_roster_with_notice(list);
        EXPECT_EQ(student_list_typing(list), students > 100 ? list_typing::jumps : list_typing::off)
            << students << " students";
    }
}

} // namespace
} // namespace tq
