// Text printouts as documents: the grade report set as PDF pages gives back its lines, and
// what the installed printer decides.
#include "printkit/text_pages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/machine.h"
#include "printkit/tests/render.h"
#include "tests/support/test_machine.h"
#include "tests/support/file_contents.h"

namespace tq::printkit {
namespace {

// The lines that hold text, their words one space apart (pdftotext -layout keeps the
// columns, not the exact count of spaces between them).
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string joined;
        for (std::string w; words >> w;) joined += (joined.empty() ? "" : " ") + w;
        std::erase(joined, '\f');
        if (!joined.empty()) out.push_back(joined);
    }
    return out;
}

TEST(text_pages, the_grade_report_as_pdf_gives_back_its_lines) {
    const std::string report =
        tq::testing::file_contents(TQ_SOURCE_DIR "/tests/sessions/scores/grade_report.prn");
    ASSERT_FALSE(report.empty());
    const std::string pdf = set_text_pages(report, true, paper_size::a4);
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    // The printout's lines end LF CR; pdftotext gives them back with their spaces inside.
    std::string expected = report;
    std::erase(expected, '\r');
    const auto want = lines_of(expected), got = lines_of(testing::pdf_text(pdf));
    EXPECT_EQ(got, want);
    EXPECT_GT(want.size(), 5u);
}

TEST(text_pages, form_feeds_carriage_returns_and_long_pages) {
    const struct {
        std::string text;
        int pages;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\n\rtwo\n\r\f", 1, {"one", "two"}},               // the closing form feed adds no page
        {"one\fthree\n\r", 2, {"one", "three"}},
        {"\f\f", 2, {}},                                        // an empty first page stays
        {"abcdef\rXY\n", 1, {"XYcdef"}},                        // a carriage return goes back
        {"  AB PUZZLES\r      \n\r", 1, {"AB PUZZLES"}},         // spaces over text leave it
        {"a\tb\n", 1, {"a b"}},                                 // a tab is blank
        {std::string(70, '\n') + "last", 2, {"last"}},          // 66 lines a page
        {"", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        const std::string pdf = set_text_pages(c.text, true, paper_size::letter);
        const std::string text = testing::pdf_text(pdf);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), c.pages) << text;
        EXPECT_EQ(lines_of(text), c.lines);
    }
}

TEST(text_pages, the_postscript_pages_render) {
    const std::string ps = set_text_pages("TQ\n\r", false, paper_size::a4);
    ASSERT_EQ(ps.substr(0, 4), "%!PS");
    const grey_image page = testing::render_first_page(ps, false, 72);
    ASSERT_GT(page.width, 0);
    int ink = 0; // the two letters near the top left corner
    for (int y = 36; y < 50; ++y)
        for (int x = 36; x < 50; ++x) ink += page.at(x, y) < 128;
    EXPECT_GT(ink, 10);
}

TEST(installed_text_setter, only_the_document_drivers_set_text) {
    const struct {
        const char* definition; // nullptr: no BD.PDT
        const char* extension;
        bool as_text;
    } cases[] = {
        {nullptr, ".prn", true},
        {"driver = pdf\n", ".pdf", false},
        {"driver = postscript\n", ".ps", false},
        {"driver = pcl\n", ".prn", true},
        {"driver = escp\n", ".prn", true},
        {"driver = png\n", ".prn", true},
        {"driver = pdf\npaper = A3\n", ".prn", true}, // broken: as without one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition ? c.definition : "none");
        tq::testing::test_machine m;
        if (c.definition) m.write_file("BD.PDT", c.definition);
        const std::string text = "REPORT\n\r\f";
        const typeset_job job = installed_text_setter().set(text);
        EXPECT_EQ(job.extension, c.extension);
        EXPECT_EQ(job.bytes == text, c.as_text);
    }
}

} // namespace
} // namespace tq::printkit
