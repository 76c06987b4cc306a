// The form source reader: one statement a line, checked against the form's area.
#include "screen/model/form.h"

#include <charconv>

#include "screen/model/cell.h"
#include "screen/model/keys.h"

namespace tq::screen {

// Turns form source text into a form, line by line, stopping at the first fault. parse_form cuts
// the lines and skips blank ones and those starting with '#'; split_words breaks the rest into
// words, and parse_statement picks a branch by the first word and adds to the form. A reader
// carries one line's words and its error message between the helpers, and parse_form puts the line
// number in front of that message. The size statement must come first, because the later position
// checks measure against the form's height and width.
std::optional<std::vector<std::string>> split_words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            // A quote may open in the middle of a word, so value="a b" becomes the single word
            // value=a b, and text right after the closing quote still joins that word.
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            ++i; // opening quote
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // Tested before the closing case: a doubled quote adds one quote character and
                    // the quoted part goes on, so "a""b" gives a"b.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        word += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += line[i++];
            }
            if (!closed) return std::nullopt;
        }
        // Pushed even when empty, so a lone "" counts as a word and keeps the words after it in
        // their places; the statements that need text reject it themselves.
        words.push_back(std::move(word));
    }
    return words;
}

namespace {

// The whole word must be a decimal number: "12x", "+5", an empty word and a value too large for
// int all give nullopt.
std::optional<int> number(std::string_view word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// The words of one statement with the message of its latest failed read. Both readers check the
// index first, so a statement may ask for words beyond the end of the line and gets a "missing"
// message. When several reads fail, the last one's message remains.
struct reader {
    std::vector<std::string> words;
    std::string error;
    std::optional<int> integer(std::size_t i, int low, int high) {
        if (i >= words.size()) {
            error = "missing value";
            return std::nullopt;
        }
        auto v = number(words[i]);
        if (!v || *v < low || *v > high) {
            error = "bad number '" + words[i] + "'";
            return std::nullopt;
        }
        return v;
    }
    std::optional<unsigned char> attribute(std::size_t i) {
        if (i >= words.size()) {
            error = "missing attribute";
            return std::nullopt;
        }
        auto v = parse_attribute(words[i]);
        if (!v) error = "bad attribute '" + words[i] + "'";
        return v;
    }
};

// The last row is row + height - 1, as positions count from 1: on a form 10 high, a box of height
// 3 fits at row 8 (8 to 10) but not at row 9. Columns work the same way.
bool fits(int row, int column, int height, int width, const form& f) {
    return row >= 1 && column >= 1 && height >= 1 && width >= 1 && row + height - 1 <= f.height &&
           column + width - 1 <= f.width;
}

// Reads the words from index `from` on as button options. "key=" may be repeated and adds a key
// each time, while a later "reply=" replaces an earlier one. The size tests send an empty "reply="
// or "key=" to the unknown option branch.
bool parse_button_options(reader& rd, std::size_t from, form_button& b) {
    for (std::size_t i = from; i < rd.words.size(); ++i) {
        const std::string& w = rd.words[i];
        if (w.rfind("reply=", 0) == 0 && w.size() > 6) {
            b.reply = w.substr(6);
        } else if (w.rfind("key=", 0) == 0 && w.size() > 4) {
            std::string key = w.substr(4);
            if (key.size() != 1 && !is_action_key(key)) {
                rd.error = "bad key '" + key + "'";
                return false;
            }
            b.keys.push_back(key);
        } else {
            rd.error = "unknown option '" + w + "'";
            return false;
        }
    }
    // Without a reply option the button answers with its own name.
    if (b.reply.empty()) b.reply = b.name;
    return true;
}

// Options may come in any order, and a later one of show, select and input replaces the earlier.
// `f.array` must be set before the call: on a plain field, "wrap" and "across=" match no branch
// and are reported as unknown options. "value=" may be empty, "control=" may not.
bool parse_field_options(reader& rd, std::size_t from, form_field& f) {
    for (std::size_t i = from; i < rd.words.size(); ++i) {
        const std::string& w = rd.words[i];
        if (w == "show") f.mode = field_mode::show;
        else if (w == "select") f.mode = field_mode::select;
        else if (w == "input") f.mode = field_mode::input;
        else if (w == "mask") f.mask = true;
        else if (w == "track") f.track = true;
        else if (w.rfind("control=", 0) == 0 && w.size() > 8) f.control = w.substr(8);
        else if (w.rfind("value=", 0) == 0) f.value = w.substr(6);
        else if (w == "wrap" && f.array) f.wrap = true;
        else if (w.rfind("off=", 0) == 0) {
            f.off_attribute = parse_attribute(std::string_view(w).substr(4));
            if (!f.off_attribute) {
                rd.error = "bad attribute '" + w + "'";
                return false;
            }
        }
        else if (w.rfind("across=", 0) == 0 && f.array) {
            auto v = number(std::string_view(w).substr(7));
            if (!v || *v < 1 || *v > columns) {
                rd.error = "bad across '" + w + "'";
                return false;
            }
            f.across = *v;
        } else {
            rd.error = "unknown option '" + w + "'";
            return false;
        }
    }
    return true;
}

// Needs at least one word in `rd.words`, which parse_form ensures by skipping blank lines. A
// failing statement may already have changed `f`, as when an exit list breaks off at its second
// item; the caller then drops the whole form.
bool parse_statement(reader& rd, form& f, bool first) {
    const std::string& verb = rd.words[0];
    std::size_t n = rd.words.size();
    // Catches both mistakes in one test: a first statement that is not size, and a size that is
    // not first.
    if (first != (verb == "size")) {
        rd.error = first ? "the first statement must be 'size'" : "'size' given twice";
        return false;
    }
    if (verb == "size") {
        auto h = rd.integer(1, 1, rows), w = rd.integer(2, 1, columns);
        if (!h || !w || n != 3) {
            // The usage text is set only when no value failed to read, so a more exact message
            // such as "bad number '99'" is kept.
            if (rd.error.empty()) rd.error = "size takes ROWS COLS";
            return false;
        }
        f.height = *h;
        f.width = *w;
        return true;
    }
    if (verb == "fill") {
        auto a = rd.attribute(1);
        if (!a || n != 2) {
            if (rd.error.empty()) rd.error = "fill takes ATTR";
            return false;
        }
        f.fill = *a;
        return true;
    }
    if (verb == "stops") {
        if (n != 2 || rd.words[1] != "rows") {
            rd.error = "stops takes rows";
            return false;
        }
        f.stops_by_rows = true;
        return true;
    }
    if (verb == "box") {
        form_drawing d;
        auto r = rd.integer(1, 1, rows), c = rd.integer(2, 1, columns), h = rd.integer(3, 1, rows),
             w = rd.integer(4, 1, columns);
        auto a = rd.attribute(5);
        // The word count is tested before `rd.words[6]` is read; short-circuiting keeps a shorter
        // line from indexing past the end.
        if (!r || !c || !h || !w || !a || n != 7 || (rd.words[6] != "single" && rd.words[6] != "double")) {
            if (rd.error.empty()) rd.error = "box takes ROW COL HEIGHT WIDTH ATTR single|double";
            return false;
        }
        d.type = rd.words[6] == "single" ? form_drawing::kind::single_box : form_drawing::kind::double_box;
        d.row = *r, d.column = *c, d.height = *h, d.width = *w, d.attribute = *a;
        if (!fits(d.row, d.column, d.height, d.width, f)) {
            rd.error = "box does not fit the form";
            return false;
        }
        f.drawings.push_back(d);
        return true;
    }
    if (verb == "text") {
        form_drawing d;
        auto r = rd.integer(1, 1, rows), c = rd.integer(2, 1, columns);
        auto a = rd.attribute(3);
        if (!r || !c || !a || n != 5) {
            if (rd.error.empty()) rd.error = "text takes ROW COL ATTR \"TEXT\"";
            return false;
        }
        d.row = *r, d.column = *c, d.attribute = *a, d.text = rd.words[4];
        // One byte takes one cell, so the byte count is the width on the screen.
        d.width = static_cast<int>(d.text.size());
        if (d.text.empty() || !fits(d.row, d.column, 1, d.width, f)) {
            rd.error = d.text.empty() ? "empty text" : "text does not fit the form";
            return false;
        }
        f.drawings.push_back(d);
        return true;
    }
    if (verb == "field" || verb == "array") {
        bool array = verb == "array";
        form_field fl;
        fl.array = array;
        if (n < 2) {
            rd.error = verb + " needs a name";
            return false;
        }
        fl.name = rd.words[1];
        auto r = rd.integer(2, 1, rows), c = rd.integer(3, 1, columns), w = rd.integer(4, 1, columns);
        // A plain field has no count word and keeps 1, which lets both verbs share the check
        // below.
        std::optional<int> count = 1;
        if (array) count = rd.integer(5, 1, 200);
        // The count of an array moves the attribute from word 5 to word 6, and the options start
        // right after it.
        std::size_t ai = array ? 6 : 5;
        auto a = rd.attribute(ai);
        if (!r || !c || !w || !count || !a) return false;
        fl.row = *r, fl.column = *c, fl.width = *w, fl.count = *count, fl.attribute = *a;
        // The options come before the fit check because "across=" changes the shape that is
        // measured.
        if (!parse_field_options(rd, ai + 1, fl)) return false;
        int height = fl.across ? 1 : fl.count;
        // Runs from the first cell of the first element to the last cell of the last one: 3
        // elements of width 8 set 10 columns apart take 2 * 10 + 8 = 28 columns.
        int width = fl.across ? (fl.count - 1) * fl.across + fl.width : fl.width;
        if (!fits(fl.row, fl.column, height, width, f)) {
            rd.error = verb + " " + fl.name + " does not fit the form";
            return false;
        }
        // This and the mask check wait until all options are read, so "mask input" and "input
        // mask" are accepted alike.
        if (fl.track && !array) {
            rd.error = "track is for arrays";
            return false;
        }
        if (fl.mask && fl.mode != field_mode::input) {
            rd.error = "mask is for input fields";
            return false;
        }
        f.fields.push_back(std::move(fl));
        return true;
    }
    if (verb == "button" || verb == "hotspot") {
        form_button b;
        b.hotspot = verb == "hotspot";
        if (n < 2) {
            rd.error = verb + " needs a name";
            return false;
        }
        b.name = rd.words[1];
        auto r = rd.integer(2, 1, rows), c = rd.integer(3, 1, columns);
        if (!r || !c) return false;
        b.row = *r, b.column = *c;
        std::size_t next;
        if (b.hotspot) {
            auto h = rd.integer(4, 1, rows), w = rd.integer(5, 1, columns);
            if (!h || !w) return false;
            b.height = *h, b.width = *w;
            // Both layouts use six words before the options: a hot spot gives height and width
            // where a button gives attribute and label.
            next = 6;
        } else {
            auto a = rd.attribute(4);
            if (!a) return false;
            if (n < 6 || rd.words[5].empty()) {
                rd.error = "button needs a label";
                return false;
            }
            b.attribute = *a;
            b.label = rd.words[5];
            // A button's area is its label, one row high, since `height` keeps its default of 1.
            b.width = static_cast<int>(b.label.size());
            next = 6;
        }
        if (!parse_button_options(rd, next, b)) return false;
        if (!fits(b.row, b.column, b.height, b.width, f)) {
            rd.error = verb + " " + b.name + " does not fit the form";
            return false;
        }
        f.buttons.push_back(std::move(b));
        return true;
    }
    if (verb == "exit") {
        if (n != 2) {
            rd.error = "exit takes KEY=ACTION,...";
            return false;
        }
        std::string_view list = rd.words[1];
        std::size_t from = 0;
        // `<=` allows one more pass after a trailing comma: `from` then equals the size, the item
        // is empty and skipped, and the missing comma ends the loop. Empty items between commas
        // are skipped too.
        while (from <= list.size()) {
            std::size_t comma = list.find(',', from);
            std::string_view item = list.substr(from, comma == std::string_view::npos
                                                          ? std::string_view::npos
                                                          : comma - from);
            if (!item.empty()) {
                auto action = parse_key_action(item);
                if (!action) {
                    rd.error = "bad key action '" + std::string(item) + "'";
                    return false;
                }
                f.exits.push_back(*action);
            }
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        return true;
    }
    rd.error = "unknown statement '" + verb + "'";
    return false;
}

} // namespace

std::optional<key_action> parse_key_action(std::string_view item) {
    auto eq = item.find('=');
    // Exactly one character must follow the first '=': in "RET=A" it is at 3, and 3 + 2 equals the
    // size 5.
    if (eq == std::string_view::npos || eq + 2 != item.size()) return std::nullopt;
    std::string key(item.substr(0, eq));
    char action = item[eq + 1];
    if (!is_action_key(key) || std::string_view("AVPNUD").find(action) == std::string_view::npos)
        return std::nullopt;
    return key_action{key, action};
}

// A bare "0x" is too short for the hexadecimal branch and fails as decimal, where reading stops at
// the 'x'. "0x1F" gives 31. The range check also turns down negative numbers, which from_chars
// accepts in either base.
std::optional<unsigned char> parse_attribute(std::string_view word) {
    int value = 0;
    std::from_chars_result res;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
        res = std::from_chars(word.data() + 2, word.data() + word.size(), value, 16);
    else
        res = std::from_chars(word.data(), word.data() + word.size(), value);
    if (res.ec != std::errc{} || res.ptr != word.data() + word.size() || value < 0 || value > 255)
        return std::nullopt;
    return static_cast<unsigned char>(value);
}

std::optional<form> parse_form(std::string_view source, std::string& error) {
    form f;
    bool first = true;
    int line_number = 0;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(start, end - start);
        // For a last line without a newline, `end` is the source size, so `start` passes it and
        // the loop ends.
        start = end + 1;
        // Counted before blank and comment lines are skipped, so that messages give the line as an
        // editor shows it.
        ++line_number;
        std::size_t lead = line.find_first_not_of(" \t\r");
        if (lead == std::string_view::npos || line[lead] == '#') continue;
        reader rd;
        auto words = split_words(line);
        if (!words) {
            error = "line " + std::to_string(line_number) + ": unclosed quote";
            return std::nullopt;
        }
        rd.words = std::move(*words);
        if (!parse_statement(rd, f, first)) {
            error = "line " + std::to_string(line_number) + ": " + rd.error;
            return std::nullopt;
        }
        // Cleared only by a statement that succeeded, so comments and blank lines may stand before
        // size, and a source holding nothing else is reported as empty.
        first = false;
    }
    if (first) {
        error = "empty form: 'size' is missing";
        return std::nullopt;
    }
    return f;
}

} // namespace tq::screen
