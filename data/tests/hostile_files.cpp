// The readers over arbitrary bytes; see hostile_files.h.
#include "data/tests/hostile_files.h"

#include <string>

#include "data/lesson_catalogue.h"
#include "data/lesson_file.h"
#include "data/player_file.h"
#include "data/puzzle_file.h"
#include "data/roster.h"
#include "data/study_files.h"
#include "data/subjects.h"

namespace tq::testing {

void read_everything(test_machine& m, std::string_view bytes) {
    for (const char* name : {"ALGles.1", "PLR.3", "ALGmys.dat", "mys.3", "ALGtxt.1", "ALGpic.1",
                             "tqseries.dat"})
        m.write_file(name, bytes);
    // Message boxes of the lesson loader answer "AOK"; more than it can ask for.
    for (int i = 0; i < 4; ++i) m.screen.reply("AOK");

    load_lesson("ALGles.1", lesson_mode::practice, false);
    load_lesson("ALGles.1", lesson_mode::test, false);
    read_lesson_file("ALGles.1");
    load_lesson_catalogue("ALG"); // rebuilt from the lesson file
    m.write_file("ALGidx.dat", bytes);
    load_lesson_catalogue("ALG");

    roster list;
    load_roster(list); // rebuilt from the player file
    m.write_file("plridx.dat", bytes);
    load_roster(list);

    has_scores(3);
    read_score_records(3, "ALG");
    read_player_name(3);
    record_test_score(3, "ALG", 1, 80, 400);
    m.write_file("PLR.3", bytes);
    rename_player(3, "New Name");

    read_subject_rows();
    subject_prefix("ALG");
    remove_subject("Algebra");
    read_study_text("ALGtxt.1");
    read_study_pictures("ALGpic.1");
    count_puzzles("ALGmys.dat");
    draw_puzzle("ALG");
    load_saved_puzzle(3);
}

} // namespace tq::testing
