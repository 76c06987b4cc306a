// One printout, one document: the text jobs and the pictures of a printout on the PDF or
// PostScript driver go out as one document in the order they were printed, with one notice;
// on the raw printers each job stays a printout of its own, as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/machine.h"
#include "platform/printer.h"
#include "printkit/grey_tables.h"
#include "printkit/kit.h"
#include "printkit/tests/render.h"
#include "printkit/text_pages.h"
#include "tests/support/file_contents.h"
#include "tests/support/test_machine.h"

namespace tq::printkit {
namespace {

namespace fs = std::filesystem;

// A black screen: EGA colour 15 prints as black.
int black(int, int) { return 15; }

// A picture printed as the manager prints one: a 100 x 50 pixel area and its caption.
void print_a_picture(const char* caption) {
    printer_kit& k = kit();
    k.load_definition(0);
    k.open_printer("LPT1");
    k.set_palette(16, 100, ega_greys);
    k.set_print_scale(190, 280);
    k.set_pixel_source(black);
    k.print_area(0, 0, 99, 49);
    k.print_text(caption, 4, 126);
    k.send_sequence(10);
    k.close_printer();
}

void print_text(const char* text) {
    print_job job(prn());
    prn().write(text);
}

struct printed {
    std::vector<std::string> files; // extensions, in name order
    std::vector<std::string> notices;
    std::string first;              // the first file's bytes
};

// A lesson printout on the installed printer: contents, a picture, questions.
printed print_a_lesson(const char* definition) {
    tq::testing::test_machine m;
    m.write_file("BD.PDT", definition);
    printed out;
    services().printer_service = make_printer("spool/", m.folder().string(),
                                              {std::make_shared<installed_text_setter>(),
                                               [&](const std::string& n) { out.notices.push_back(n); }});
    install_kit(nullptr);
    {
        const whole_printout printout(prn());
        print_text("CONTENTS PAGE\n\r\f");
        print_a_picture("GLOBE.PIB");
        print_text("TEST QUESTIONS\n\r\f");
    }
    std::vector<fs::path> names;
    for (const auto& e : fs::directory_iterator(m.folder() / "spool")) names.push_back(e.path());
    std::sort(names.begin(), names.end());
    for (const auto& n : names) out.files.push_back(n.extension().string());
    if (!names.empty()) out.first = tq::testing::file_contents(names.front());
    return out;
}

TEST(printout_binding, a_document_printer_makes_the_printout_one_document_in_print_order) {
    const printed pdf = print_a_lesson("driver = pdf\n");
    ASSERT_EQ(pdf.files, std::vector<std::string>{".pdf"});
    ASSERT_EQ(pdf.notices.size(), 1u);
    EXPECT_TRUE(pdf.notices[0].starts_with("Printed to ") && pdf.notices[0].ends_with(".pdf")) << pdf.notices[0];
    testing::scratch dir;
    const auto file = dir.file("lesson.pdf", pdf.first);
    const std::string info = testing::command_output("pdfinfo " + file.string());
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    // Page by page: the contents, the picture with its caption, the questions.
    std::vector<std::string> pages;
    for (int page = 1; page <= 3; ++page)
        pages.push_back(testing::command_output("pdftotext -f " + std::to_string(page) + " -l " +
                                                std::to_string(page) + " " + file.string() + " -"));
    EXPECT_NE(pages[0].find("CONTENTS PAGE"), std::string::npos);
    EXPECT_NE(pages[1].find("GLOBE.PIB"), std::string::npos);
    EXPECT_NE(pages[2].find("TEST QUESTIONS"), std::string::npos);
    // The picture is on its page, black under the top margin and centred across the page:
    // 100 pixels at 190 % are 76 points wide.
    const std::string pgm = testing::command_output("pdftoppm -f 2 -l 2 -gray -r 72 -singlefile " + file.string());
    int width = 0, height = 0, consumed = 0;
    ASSERT_EQ(std::sscanf(pgm.c_str(), "P5 %d %d 255%n", &width, &height, &consumed), 2);
    auto grey = [&](int x, int y) { return static_cast<unsigned char>(pgm[static_cast<std::size_t>(consumed + 1 + y * width + x)]); };
    const int middle = width / 2;
    EXPECT_LT(grey(middle, 36 + 20), 64);
    EXPECT_LT(grey(middle - 36, 36 + 20), 64);
    EXPECT_EQ(grey(middle - 42, 36 + 20), 255);
    EXPECT_EQ(grey(middle + 42, 36 + 20), 255);

    const printed ps = print_a_lesson("driver = postscript\n");
    EXPECT_EQ(ps.files, std::vector<std::string>{".ps"});
    EXPECT_EQ(ps.notices.size(), 1u);
}

TEST(printout_binding, a_raw_printer_keeps_each_job_a_printout_of_its_own) {
    const printed pcl = print_a_lesson("driver = pcl\n");
    EXPECT_EQ(pcl.files, (std::vector<std::string>{".prn", ".pcl", ".prn"}));
    EXPECT_EQ(pcl.notices.size(), 3u);
    EXPECT_EQ(pcl.first, "CONTENTS PAGE\n\r\f"); // byte for byte
}

} // namespace
} // namespace tq::printkit
