// The exchange tools read a long subject list once: 2,000 lines of "1" (names without a
// prefix) before the one real subject cost one read of the file, not one a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "interop/import_lesson.h"
#include "interop/scores_csv.h"
#include "tests/support/faulty_files.h"
#include "tests/support/test_machine.h"

namespace tq::interop {
namespace {

TEST(subject_list_reads, the_tools_read_a_long_subject_list_once) {
    std::string ten;
    for (int i = 1; i <= 10; ++i) ten += "Q" + std::to_string(i) + "? {=a ~b}\n\n";
    const struct {
        const char* tool;
        std::string (*run)(const std::string& ten); // what the tool gave, to check it found GEO
        const char* found;
    } cases[] = {
        {"tqexport --scores",
         [](const std::string&) {
             std::ostringstream out;
             write_scores_csv(out);
             return out.str();
         },
         R"("1","Ann Lee","World Geography","GEO","1","Rivers")"},
        {"tqimport --check",
         [](const std::string& questions) {
             import_request request;
             request.file_name = "bank.gift";
             request.subject = "geo";
             request.check_only = true;
             std::ostringstream out, err;
             import_questions(questions, request, out, err);
             return out.str() + err.str();
         },
         "would become lesson 2 of GEO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        testing::test_machine m;
        std::string list;
        for (int i = 0; i < 2000; ++i) list += "1\r\n";
        m.write_file("tqseries.dat", list + "World Geography,GEO\r\n");
        m.write_file("GEOles.1", "Rivers\r\n\r\n\r\n0\r\n");
        m.write_file("PLR.1", "Ann Lee, ,1\r\n");
        testing::faulty_files& f = testing::wrap_files();
        EXPECT_NE(c.run(ten).find(c.found), std::string::npos);
        EXPECT_EQ(std::count(f.events.begin(), f.events.end(), "read tqseries.dat"), 1);
    }
}

} // namespace
} // namespace tq::interop
