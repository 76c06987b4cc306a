// The puzzle list: every puzzle of a subject's puzzle file, its clue numbered, its phrase below.
#include <string>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/dialogs.h"
#include "manager/printout_text.h"
#include "manager/printouts.h"
#include "platform/line_reader.h"
#include "platform/machine.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr int puzzle_line_length = 140;
constexpr std::size_t phrase_limit = 99;
// Each puzzle takes three lines; one that finds 58 or more already used starts a new page,
// so the first page holds 17 puzzles.
constexpr int first_count = 8;
constexpr int lines_per_puzzle = 3;
constexpr int page_full = 58;

// A phrase line; the first one after the heading, which ends with a carriage return alone,
// is printed over the heading's line unless a line end comes first, which text written before
// the first puzzle needs to start on a line of its own.
void add_phrase(std::string& out, const std::string& phrase, int ends, bool& after_heading) {
    if (after_heading && !phrase.empty()) add_line_ends(out, 1);
    after_heading = false;
    add_line(out, "      " + phrase, ends);
}

} // namespace

void print_puzzle_list(const std::string& subject_name, const std::string& prefix) {
    if (!printer_ready()) return;
    if (files().find(prefix + "LES.*").empty()) {
        message_box("FILE NOT FOUND", "There were no lessons found for " + prefix + ".");
        return;
    }
    open_printing_notice(true);
    // The heading ends with a carriage return alone: the line after it brings the feed.
    std::string out;
    add_line_ends(out, 5);
    out += "  " + subject_name + " PUZZLES\r";

    auto file = files().open(prefix + "MYS.DAT", file_mode::read);
    if (!file) {
        print_out(out);
        send_command("CLOSE");
        return;
    }
    std::string line, phrase;
    int counter = first_count;
    int page = 1;
    int number = 0;
    bool after_heading = true;
    while (read_line(line, puzzle_line_length, *file)) {
        if (!line.starts_with('@')) {
            phrase += ' ';
            phrase += line;
            if (phrase.size() > phrase_limit) phrase.resize(phrase_limit);
            continue;
        }
        add_phrase(out, phrase, 2, after_heading);
        line[0] = ' ';
        if (counter >= page_full) {
            out += form_feed;
            add_line_ends(out, 5);
            add_line(out, "  " + subject_name + " PUZZLES, page " + std::to_string(++page), 2);
            counter = first_count;
        }
        add_line(out, "  " + entry_number(++number) + ". " + line);
        phrase.clear();
        counter += lines_per_puzzle;
    }
    file->close();
    add_phrase(out, phrase, 1, after_heading);
    out += form_feed;
    print_out(out);
    send_command("CLOSE");
}

} // namespace tq
