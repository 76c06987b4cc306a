// Study texts and study picture lists.
#include <gtest/gtest.h>

#include "data/study_files.h"
#include "data/tests/data_fixtures.h"

namespace tq {
namespace {

TEST(study_files, text_lines_up_to_160) {
    testing::test_machine m;
    EXPECT_EQ(read_study_text(study_text_file_name("ALG", 3)), std::nullopt);
    std::string text = "First [2] and [3]\r\n\r\n" + std::string(150, 'x') + "\r\n";
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\r\n";
    m.write_file("ALGtxt.3", text);
    const auto rows = read_study_text("ALGTXT.3");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 161u);
    EXPECT_EQ((*rows)[1], "First [2] and [3]");
    EXPECT_EQ((*rows)[2], "");
    EXPECT_EQ((*rows)[3], std::string(140, 'x'));
    EXPECT_EQ((*rows)[4], std::string(10, 'x')) << "a longer line continues as the next one";
    EXPECT_EQ((*rows)[160], "line 155");
    EXPECT_EQ(read_study_text("ALGtxt.3", 76, 2)->size(), 3u);
}

TEST(study_files, picture_list_keeps_base_names_of_15_lines) {
    testing::test_machine m;
    // A missing list gives just the blank slot 0, where a missing text gives nullopt.
    EXPECT_EQ(read_study_pictures("ALGpic.3"), item_list{""});
    std::string list = "heart.pic\r\n\r\nlungs\r\n";
    for (int i = 4; i <= 16; ++i) list += "p" + std::to_string(i) + "\r\n";
    m.write_file("ALGpic.3", list);
    const auto names = read_study_pictures(study_picture_file_name("ALG", 3));
    // Of the 16 lines written, 15 are kept after slot 0 and p16 is dropped.
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names[1], "heart");
    EXPECT_EQ(names[2], " ") << "an empty line names files that never exist";
    EXPECT_EQ(names[3], "lungs");
    EXPECT_EQ(names[12], "p12");
    EXPECT_EQ(names[15], "p15");
}

TEST(study_files, written_whole) {
    testing::test_machine m;
    ASSERT_TRUE(write_study_lines("ALGTXT.1", {"One", "", "Three"}));
    EXPECT_EQ(m.read_file("ALGTXT.1"), "One\r\n\r\nThree\r\n");
    testing::wrap_files().failing_replace = {"algtxt.1"};
    // A failed replace is reported as false and leaves the earlier contents as they were.
    EXPECT_FALSE(write_study_lines("ALGTXT.1", {"Lost"}));
    EXPECT_EQ(m.read_file("ALGTXT.1"), "One\r\n\r\nThree\r\n");
}

} // namespace
} // namespace tq
