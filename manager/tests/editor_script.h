// Helpers for the lesson editor's tests: the replies of one read-back of the item form, and
// what the form shows after the commands sent so far (so that a test can give back a form
// the supervisor did not touch).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fake_screen.h"

namespace tq::testing {

/// The fields of the item form in the order the read-back recovers them.
struct form_values {
    std::string title, description, prompt;
    std::string question1 = " ", question2 = " ";
    std::string answer_a;
    std::array<std::string, 6> wrong{}; // B, B remark, C, C remark, D, D remark
    std::string type = "3", must = "N";
};

/// Queues the replies of one read-back; `place` answers "SCREEN,COORD" of a complete item.
inline void answer_read_back(fake_screen& screen, const form_values& v,
                             std::string_view place = "") {
    screen.replies({v.title, v.description, v.prompt, v.question1, v.question2, v.answer_a});
    for (const std::string& w : v.wrong)
        screen.reply(w);
    screen.replies({v.type, v.must});
    if (!place.empty()) screen.reply(place);
}

/// The value that the last "DISPLAY,name=value" gave the field ("" when none did).
inline std::string shown(const std::vector<std::string>& commands, std::string_view name) {
    const std::string prefix = "DISPLAY," + std::string(name) + "=";
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        if (it->starts_with(prefix)) return it->substr(prefix.size());
    return {};
}

/// The form as the commands so far left it, untouched by the user.
inline form_values shown_form(const std::vector<std::string>& commands) {
    form_values v;
    v.title = shown(commands, "LES_TIT");
    v.description = shown(commands, "LES_PRMPT");
    v.prompt = shown(commands, "ITEMPRMPT");
    v.question1 = shown(commands, "QUES,1");
    v.question2 = shown(commands, "QUES,2");
    v.answer_a = shown(commands, "AINP");
    const char* names[] = {"BINP", "BREMARK", "CINP", "CREMARK", "DINP", "DREMARK"};
    for (std::size_t i = 0; i < v.wrong.size(); ++i)
        v.wrong[i] = shown(commands, names[i]);
    v.type = shown(commands, "TYPE");
    v.must = shown(commands, "MUST");
    return v;
}

} // namespace tq::testing
