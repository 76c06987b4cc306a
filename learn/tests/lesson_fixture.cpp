// The ten-item lesson of the practice and test tests.
#include "learn/tests/lesson_fixture.h"

#include <algorithm>

namespace tq::testing {

// Supplies the lesson tests with shared data and helpers: a ten-item lesson, its file text, the
// replies a question uses up, and searches over recorded commands and tones. write_lesson passes
// the items through lesson_text and stores the result in the test machine, so it has to run before
// the lesson is opened. reply_question queues replies by the item's wrong answers, so its calls
// must follow the order in which the questions are shown.
std::vector<fixture_item> ten_items() {
    return {
        {"Paris", {"London@London is the capital of England.", "Rome", "Madrid"}, "MAP"},
        {"True", {"False"}, ""},
        {"cat|*kitt", {}, ""},
        {"7", {"6", "8"}, ""},
        {"Paris", {"PARIS", "Lyon", "Nice"}, ""},
        {"dog", {}, ""},
        {"red", {}, ""},
        {"blue", {}, ""},
        {"sun", {}, ""},
        {"moon", {}, ""},
    };
}

std::string lesson_text(const std::vector<fixture_item>& items) {
    std::string text = "Capitals\nCities and more\n\n" + std::to_string(items.size()) + "\n";
    int number = 1;
    for (const auto& item : items) {
        const std::string n = std::to_string(number++);
        text += item.code + "\nPrompt " + n + "\nQuestion " + n + "\n" + item.answers + "\n";
        for (std::size_t line = 0; line < 3; ++line)
            text += (line < item.wrong.size() ? item.wrong[line] : "") + "\n";
        text += item.picture + "\n\n";
    }
    return text;
}

void write_lesson(test_machine& machine, const std::vector<fixture_item>& items) {
    machine.write_file("GEOLES.1", lesson_text(items));
    machine.random.values.assign(2000, 0);
}

std::vector<std::string> screen_start() {
    return {"OPTION,EFFECT,INVISIBLE", "OPEN,NEW_LESS.AID", "DISPLAY,SER_LES=Geography, Capitals",
            "DISPLAY,DES_LES=Cities and more"};
}

const std::vector<std::string>& answer_forms() {
    static const std::vector<std::string> forms = {
        "MERGE,AQUES.AID,7,7",     "MERGE,BQUES.AID,9,7",     "MERGE,CQUES.AID,11,7",
        "MERGE,DQUES.AID,13,7",    "MERGE,HINT.AID,10,51",    "MERGE,ONE_INP.AID,8,9",
        "DISPLAY,ONE_INP=",        "SCREEN,SELECT,-,ONE_INP", "MERGE,SOUNDON.IMG,22,70",
        "MERGE,COVER_Q.IMG,7,7",   "OPTION,EFFECT,VISIBLE"};
    return forms;
}

void reply_question(fake_screen& screen, const fixture_item& item, lesson_mode mode) {
    if (item.wrong.empty()) {
        // A fill-in item takes one reply in practice and none in the other mode.
        if (mode == lesson_mode::practice) screen.reply("1");
        return;
    }
    // One question for each of D and C that the item has, two for B and A.
    for (std::size_t i = 0; i <= item.wrong.size(); ++i) screen.reply("1");
}

bool in_order(const std::vector<std::string>& all, const std::vector<std::string>& part) {
    auto at = all.begin();
    for (const auto& wanted : part) {
        at = std::find(at, all.end(), wanted);
        if (at == all.end()) return false;
        // Steps past the match, so a command listed twice in `part` must also occur twice in
        // `all`.
        ++at;
    }
    return true;
}

std::vector<int> sweep_starts(const std::vector<std::string>& log) {
    std::vector<int> starts;
    bool in_sweep = false;
    for (const auto& line : log) {
        if (!line.starts_with("tone ")) continue;
        const int hz = std::stoi(line.substr(5));
        // Only the first tone after silence counts: 400, 500, 0, 300 gives 400 and 300.
        if (hz == 0)
            in_sweep = false;
        else if (!in_sweep) {
            starts.push_back(hz);
            in_sweep = true;
        }
    }
    return starts;
}

long count_of(const std::vector<std::string>& all, std::string_view command) {
    return std::count(all.begin(), all.end(), command);
}

} // namespace tq::testing
