// The session script reader.
#include "screen/headless/script.h"

#include "screen/commands/arguments.h"
#include "screen/model/form.h"
#include "screen/model/grid.h"

namespace tq::screen {

namespace {

// std::stod throws on a word that is no number, hence the catch. It also stops quietly at the
// first foreign character, so "5s" is caught by comparing the 1 character used with the word's 2.
// Zero is refused, which leaves a step's default of 0 free to mean that no time was given.
std::optional<double> seconds_of(const std::string& word) {
    try {
        std::size_t used = 0;
        double v = std::stod(word, &used);
        if (used != word.size() || v <= 0 || v > 3600) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// Two arguments are first tried as row and column; if they aren't a cell on the screen, they are
// taken as a name and an element counted from 1. So "click 5 10" is a cell and "click QTY 3" the
// third element of QTY. Whether the name exists is found out only when the step is played.
bool place_of(const std::vector<std::string>& w, script_step& s) {
    if (w.size() == 3) {
        auto r = number_of(w[1]), c = number_of(w[2]);
        if (r && c && grid::on_screen(*r, *c)) {
            s.row = *r;
            s.column = *c;
            return true;
        }
        auto n = number_of(w[2]);
        if (!n || *n < 1) return false;
        s.name = w[1];
        s.element = *n;
        return true;
    }
    if (w.size() == 2) {
        s.name = w[1];
        return true;
    }
    return false;
}

} // namespace

// Reads line by line and gives up at the first fault. Blank and comment lines make no step but are
// counted, so that messages match the file. A text without steps gives an empty list, not a fault,
// and error is left untouched on success.
std::optional<std::vector<script_step>> parse_script(std::string_view text, std::string& error) {
    std::vector<script_step> steps;
    int line_number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its line end.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(line_number) + ": " + why;
            return std::nullopt;
        };
        // Handled before the words are split, so quotes, spaces and "#" after the bar are kept as
        // they stand. The bar must be the very first character.
        if (!line.empty() && line.front() == '|') {
            if (steps.empty() || steps.back().type != script_step::kind::block ||
                steps.back().line_number != line_number - static_cast<int>(steps.back().lines.size())) {
                script_step s;
                s.type = script_step::kind::block;
                s.line_number = line_number;
                steps.push_back(s);
            }
            steps.back().lines.emplace_back(line.substr(1));
            continue;
        }
        // Steps may be indented, and "#" starts a comment only as the first character after the
        // indent.
        std::size_t lead = line.find_first_not_of(" \t");
        if (lead == std::string_view::npos || line[lead] == '#') continue;
        auto words = split_words(line);
        if (!words || words->empty()) return fail("unclosed quote");
        const auto& w = *words;
        script_step s;
        s.line_number = line_number;
        const std::string& verb = w[0];
        if (verb == "key" || verb == "press") {
            if (verb == "press") s.type = script_step::kind::press;
            if (w.size() < 2) return fail(verb + " needs a key name");
            for (std::size_t i = 1; i < w.size(); ++i) {
                // Names are resolved while reading, so a misspelt key stops the script before any
                // of it is played.
                auto k = key_from_name(w[i]);
                if (!k) return fail("unknown key '" + w[i] + "'");
                s.keys.push_back(*k);
            }
        } else if (verb == "type") {
            if (w.size() != 2 || w[1].empty()) return fail("type needs one \"text\"");
            s.type = script_step::kind::key;
            // One key press per byte, each delivered at its own wait. The unsigned type keeps
            // bytes from 128 up from turning negative.
            for (unsigned char c : w[1]) s.keys.push_back(key_press{"", c});
        } else if (verb == "click" || verb == "doubleclick" || verb == "move") {
            s.type = verb == "click" ? script_step::kind::click
                     : verb == "move" ? script_step::kind::move
                                      : script_step::kind::double_click;
            // place_of accepts names, so move has to refuse them afterwards; that also catches a
            // pair of numbers off the screen, which place_of reads as a name and an element.
            if (!place_of(w, s) || (s.type == script_step::kind::move && !s.name.empty()))
                return fail(verb + " takes ROW COLUMN" + (verb == "move" ? "" : " or NAME [ELEMENT]"));
        } else if (verb == "wait") {
            s.type = script_step::kind::wait;
            // An empty text would be found on every screen, so the check would say nothing; expect
            // and expect-not refuse it too.
            if (w.size() < 2 || w.size() > 3 || w[1].empty()) return fail("wait takes \"text\" [SECONDS]");
            s.text = w[1];
            // Without the third word seconds stays 0, and busy() applies the general limit.
            if (w.size() == 3) {
                auto v = seconds_of(w[2]);
                if (!v) return fail("bad seconds '" + w[2] + "'");
                s.seconds = *v;
            }
        } else if (verb == "expect" || verb == "expect-not") {
            s.type = verb == "expect" ? script_step::kind::expect : script_step::kind::expect_not;
            if (w.size() != 2 || w[1].empty()) return fail(verb + " takes one \"text\"");
            s.text = w[1];
        } else if (verb == "changed") {
            s.type = script_step::kind::changed;
            if (w.size() != 1) return fail("changed takes nothing");
        } else if (verb == "dump") {
            s.type = script_step::kind::dump;
            // The name is joined to the dump directory and given its endings there; a slash would
            // turn it into a path to some other directory.
            if (w.size() != 2 || w[1].find('/') != std::string::npos) return fail("dump takes a NAME");
            s.name = w[1];
        } else if (verb == "pause") {
            s.type = script_step::kind::pause;
            // A missing word, an extra one and a bad number all end in the same message.
            auto v = w.size() == 2 ? seconds_of(w[1]) : std::nullopt;
            if (!v) return fail("pause takes SECONDS");
            s.seconds = *v;
        } else if (verb == "timeout") {
            s.type = script_step::kind::timeout;
            auto v = w.size() == 2 ? seconds_of(w[1]) : std::nullopt;
            if (!v) return fail("timeout takes SECONDS");
            s.seconds = *v;
        } else if (verb == "file") {
            s.type = script_step::kind::file;
            if (w.size() == 3 && (w[2] == "exists" || w[2] == "missing")) {
                s.text = w[2];
            } else if (w.size() == 4 && w[2] == "contains") {
                s.text = w[3];
                s.file_must_contain = true;
            } else {
                return fail("file takes NAME exists|missing|contains \"text\"");
            }
            s.name = w[1];
        } else if (verb == "quit") {
            s.type = script_step::kind::quit;
            if (w.size() != 1) return fail("quit stands alone");
        } else if (verb == "end") {
            s.type = script_step::kind::end;
            if (w.size() > 2) return fail("end takes [STATUS]");
            if (w.size() == 2) {
                auto v = number_of(w[1]);
                // The range a process exit status can carry on POSIX systems. Without a word,
                // status stays empty and conclude() accepts any.
                if (!v || *v < 0 || *v > 255) return fail("bad status '" + w[1] + "'");
                s.status = *v;
            }
        } else {
            return fail("unknown step '" + verb + "'");
        }
        // Reached only when the whole line was accepted, so no half-filled step gets into the
        // list.
        steps.push_back(std::move(s));
    }
    return steps;
}

} // namespace tq::screen
