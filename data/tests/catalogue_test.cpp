// Subject list and lesson catalogues: reading, rebuilding from the lesson files, limits.
#include <gtest/gtest.h>

#include "data/lesson_catalogue.h"
#include "data/subjects.h"
#include "data/tests/data_fixtures.h"

namespace tq {
namespace {

using testing::dos_lines;

TEST(lesson_catalogue, existing_catalogue_is_read_as_it_stands) {
    testing::test_machine m;
    // No lesson files exist here, so the rows can come only from these lines, kept in file order.
    // Numbers are padded to two places, so 7 shows as " 7" and 100 keeps three digits; "3" has no
    // title and ends in the space after its number.
    m.write_file("ALGidx.dat", dos_lines({"12,Twelve", "7,Fractions", "100,Lesson one hundred",
                                          "3"}));
    const auto c = load_lesson_catalogue("ALG");
    EXPECT_EQ(c.rows, (item_list{"", "12 Twelve", " 7 Fractions", "100 Lesson one hundred", " 3 "}));
    EXPECT_EQ(c.numbers, (std::vector<int>{0, 12, 7, 100, 3}));
    EXPECT_TRUE(m.screen.commands().empty());
}

// A limit of 3 cuts the four lines to three rows, and a limit above the number of lines adds
// nothing.
TEST(lesson_catalogue, more_lines_than_max_give_max_rows) {
    testing::test_machine m;
    m.write_file("ALGidx.dat", dos_lines({"1,a", "2,b", "3,c", "4,d"}));
    EXPECT_EQ(load_lesson_catalogue("ALG", 3).count(), 3);
    EXPECT_EQ(load_lesson_catalogue("ALG", 100).count(), 4);
}

TEST(lesson_catalogue, rebuild_lists_lessons_0_to_99_ascending_titles_cut_at_the_comma) {
    testing::test_machine m;
    m.write_file("ALGLES.12", "Decimals\r\nx\r\n");
    // The comma separates number and title in the index, so this title is cut there and listed as
    // "Fractions".
    m.write_file("ALGles.7", "Fractions, part one\r\nx\r\n");
    m.write_file("algles.0", "Basics\r\n");
    // An existing catalogue may hold lesson 100, as in the first test, but the rebuild looks no
    // further than 99.
    m.write_file("ALGles.100", "Not found by a rebuild\r\n");
    m.write_file("ALGles.3", "");         // no line at all: skipped
    m.write_file("ALGles.4", "\r\nx\r\n"); // empty title line: listed with an empty title
    m.write_file("BIOles.5", "Other subject\r\n");
    const auto c = load_lesson_catalogue("ALG");
    EXPECT_EQ(c.rows, (item_list{"", " 0 Basics", " 4 ", " 7 Fractions", "12 Decimals"}));
    EXPECT_EQ(c.numbers, (std::vector<int>{0, 0, 4, 7, 12}));
    // The index holds bare numbers; the padding of " 0 Basics" belongs to the rows only.
    EXPECT_EQ(m.read_file("ALGidx.dat"), dos_lines({"0,Basics", "4,", "7,Fractions", "12,Decimals"}));

    // This load finds the index written by the first one. Equal rows show that nothing is lost on
    // the way, not even the empty title: "4," comes back as " 4 ".
    EXPECT_EQ(load_lesson_catalogue("ALG").rows, c.rows) << "read back from the rebuilt file";
}

TEST(lesson_catalogue, deleting_it_rebuilds_in_ascending_order) {
    testing::test_machine m;
    m.write_file("ALGidx.dat", dos_lines({"9,Nine", "2,Two"}));
    m.write_file("ALGles.9", "Nine\r\n");
    m.write_file("ALGles.2", "Two\r\n");
    // The index wins over the lesson files while it exists, so its order 9, 2 stands; only after
    // the deletion below does the order become 2, 9.
    EXPECT_EQ(load_lesson_catalogue("ALG").numbers, (std::vector<int>{0, 9, 2}));
    delete_lesson_catalogue("ALG");
    EXPECT_EQ(load_lesson_catalogue("ALG").numbers, (std::vector<int>{0, 2, 9}));
}

TEST(lesson_catalogue, rebuild_writes_the_cache_whole_or_not_at_all) {
    testing::test_machine m;
    m.write_file("ALGles.1", "One\r\n");
    m.write_file("ALGles.2", "Two\r\n");
    auto& faults = testing::wrap_files();
    load_lesson_catalogue("ALG");
    // One replacement of the whole file is expected. The recorded names are in lower case, hence
    // "algidx.dat" for the file the test calls "ALGidx.dat".
    EXPECT_EQ(faults.replaced, std::vector<std::string>{"algidx.dat"});
    EXPECT_TRUE(faults.opened_for_writing.empty()) << "never appended line by line";

    // The index from the first load has to go, or the next load would read it and never reach the
    // failing replacement.
    delete_lesson_catalogue("ALG");
    faults.failing_replace = {"algidx.dat"};
    EXPECT_EQ(load_lesson_catalogue("ALG").count(), 2) << "the rows still come back";
    EXPECT_FALSE(m.has_file("ALGidx.dat"));
}

TEST(lesson_catalogue, a_rebuild_holds_the_folder_lock_or_writes_nothing) {
    testing::test_machine m;
    m.write_file("ALGles.1", "One\r\n");
    auto& faults = testing::wrap_files();
    load_lesson_catalogue("ALG");
    // There is no lesson 0 here, yet its name is checked too: the lock has to be held from the
    // first lesson number tried, not just once a lesson is found.
    for (const char* name : {"algles.0", "algles.1", "replace algidx.dat"})
        EXPECT_TRUE(faults.only_under_lock(name)) << name;

    delete_lesson_catalogue("ALG");
    // A refused lock costs only the index: the lesson is still listed, but nothing is written that
    // could miss a lesson added meanwhile.
    faults.lock_problem = "locked";
    EXPECT_EQ(load_lesson_catalogue("ALG").count(), 1);
    EXPECT_FALSE(m.has_file("ALGidx.dat"));
}

TEST(lesson_catalogue, subject_without_lessons_gets_no_catalogue) {
    testing::test_machine m;
    EXPECT_EQ(load_lesson_catalogue("ALG").count(), 0);
    // An empty index would be read as it stands by later loads and hide lessons added afterwards,
    // so none may be left behind.
    EXPECT_FALSE(m.has_file("ALGidx.dat"));
}

TEST(subjects, rows_and_prefixes) {
    testing::test_machine m;
    // Before the list is written, both readers must give nullopt rather than an empty result.
    EXPECT_EQ(read_subject_rows(), std::nullopt);
    EXPECT_EQ(subject_prefix("Algebra"), std::nullopt);
    // The blank line and the bare "Chemistry" each keep a row, the third field of the first
    // Biology line is ignored, and the two Biology lines tell first from last.
    m.write_file("tqseries.dat", dos_lines({"Algebra,ALG", "", "Biology,BIO,extra", "Chemistry",
                                            "Biology,BI2"}));
    EXPECT_EQ(read_subject_rows(), (item_list{"", "Algebra", "", "Biology", "Chemistry", "Biology"}));
    EXPECT_EQ(subject_prefix("Biology"), "BIO");
    EXPECT_EQ(subject_prefix("Biology", subject_match::last), "BI2");
    EXPECT_EQ(subject_prefix("Chemistry"), std::nullopt) << "a name alone gives no prefix";
    EXPECT_EQ(subject_prefix("algebra"), std::nullopt) << "case counts";
}

// Each name once, where it first stands, with the prefix subject_prefix gives it.
TEST(subjects, listed_subjects_agree_with_subject_prefix) {
    testing::test_machine m;
    EXPECT_TRUE(listed_subjects().empty());
    // Chemistry starts without a prefix: it keeps its first place and takes CHE from its later
    // line. Algebra and Biology keep their first prefixes, and the blank line and Art drop out for
    // want of one.
    m.write_file("tqseries.dat", dos_lines({"Chemistry", "Algebra,ALG", "", "Biology,BIO,extra",
                                            "Chemistry,CHE", "Biology,BI2", "Algebra,AL2", "Art"}));
    using listed = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(listed_subjects(),
              (listed{{"Chemistry", "CHE"}, {"Algebra", "ALG"}, {"Biology", "BIO"}}));
    for (const auto& [name, prefix] : listed_subjects()) EXPECT_EQ(subject_prefix(name), prefix);
}

TEST(subjects, remove_keeps_every_other_line_whole_and_in_order) {
    testing::test_machine m;
    // At 158 characters this line exceeds the 140 that the other readers take by default, so it
    // would come back split if the removal read with that limit.
    const std::string long_line = "History," + std::string(150, 'h');
    m.write_file("tqseries.dat", dos_lines({"Algebra,ALG", "", long_line, "Algebra,AL2", "Biology,BIO"}));
    EXPECT_TRUE(remove_subject("Algebra"));
    EXPECT_EQ(m.read_file("tqseries.dat"), dos_lines({"", long_line, "Biology,BIO"}));

    // With the replacement failing, Biology must still be in the file, which shows that the old
    // list is not touched before the new one is in place.
    testing::wrap_files().failing_replace = {"tqseries.dat"};
    EXPECT_FALSE(remove_subject("Biology"));
    EXPECT_EQ(m.read_file("tqseries.dat"), dos_lines({"", long_line, "Biology,BIO"}));
}

} // namespace
} // namespace tq
