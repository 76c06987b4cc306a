// The text view of the screen, what changed in it, and its message to the page.
#include "screen/web/text_view.h"

#include <algorithm>
#include <string_view>

#include "screen/model/cp437.h"

namespace tq::screen::web {
namespace {

// A row of the text dump without box drawing (U+2500-257F) and block graphics (U+2580-259F),
// frames and cell-art pictures that a screen reader would only spell out: in UTF-8 they are
// E2 94 xx, E2 95 xx and E2 96 80-9F, each read as a space.
std::string row_text(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Read as unsigned because a plain char may be signed, and then no byte would ever equal
        // 0xE2.
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(line[k]); };
        // The length test keeps the two lookaheads inside the line. The square U+25A0 is E2 96 A0,
        // just past 9F, so it stays.
        if (at(i) == 0xE2 && i + 2 < line.size() &&
            (at(i + 1) == 0x94 || at(i + 1) == 0x95 || (at(i + 1) == 0x96 && at(i + 2) <= 0x9F))) {
            // One space for each three-byte character keeps the columns of the text after it,
            // which parts_of and overlaps rely on.
            out += ' ';
            i += 2;
        } else {
            out += line[i];
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Code page 437 text as it is said: UTF-8, runs of spaces as one, none at the ends.
std::string spoken(std::string_view text) {
    // Spaces are squeezed while each character is still one byte, before the conversion. At most
    // one space can be left at the end: "  a  b " becomes "a b".
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return cp437_to_utf8(out);
}

std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void set_focus(const screen_model& screen, text_view& view) {
    // Returning early leaves the focus members as view_of created them, so nothing is said to have
    // the focus.
    if (!screen.focus || screen.windows().empty()) return;
    const window& w = screen.windows().back();
    const stop& s = *screen.focus;
    // The stop's indexes are checked against the top window's own lists before use; elements count
    // from 1.
    if (s.field >= 0 && s.field < static_cast<int>(w.fields.size())) {
        const field& f = w.fields[std::size_t(s.field)];
        if (s.element < 1 || s.element > f.count) return;
        const std::string shown = f.shown_text(s.element);
        view.focus_place = f.element_area(s.element);
        view.focus_input = f.mode == field_mode::input;
        const std::string text = spoken(shown);
        if (f.mask) {
            // Never the text: only how many characters it holds, which its stars show too.
            const auto typed = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '*'));
            view.focus = typed ? "password field, " + counted(typed, "character", "characters") : "password field, empty";
        } else if (view.focus_input) {
            view.focus = text.empty() ? "text field, empty" : "text field: " + text;
        } else {
            view.focus = text.empty() ? "blank" : text;
        }
    } else if (s.button >= 0 && s.button < static_cast<int>(w.buttons.size())) {
        const button& b = w.buttons[std::size_t(s.button)];
        if (b.hotspot) return;
        view.focus_place = b.place;
        view.focus = spoken(b.label) + ", button";
    }
}

// Equality takes in the column, so announcement treats a text that moved sideways as new.
struct part {
    std::size_t column; // 0-based
    std::u32string text;
    bool operator==(const part&) const = default;
};

// A row's texts: parted where three or more spaces stand.
std::vector<part> parts_of(const std::string& line) {
    // "  Baker,   Saved." gives "Baker," at column 2 and "Saved." at column 11; one or two spaces
    // stay inside a part.
    std::vector<part> out;
    // Code points make an index equal a screen column, which UTF-8 bytes would not. A row that
    // yields no code points has no parts.
    const std::u32string text = utf8_code_points(line).value_or(U"");
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == U' ') ++i;
        if (i == text.size()) break;
        std::size_t end = i;
        while (end < text.size() && text.compare(end, 3, U"   ") != 0) ++end;
        std::u32string piece = text.substr(i, end - i);
        while (!piece.empty() && piece.back() == U' ') piece.pop_back();
        out.push_back({i, piece});
        i = end;
    }
    return out;
}

std::string utf8_of(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) append_utf8(out, c);
    return out;
}

bool overlaps(const part& p, int row, const area& a) {
    if (a.height == 0 || row < a.row || row > a.last_row()) return false;
    // Areas count columns from 1 and parts from 0: a part of 6 characters at column 2 covers
    // columns 3 to 8.
    const int first = static_cast<int>(p.column) + 1, last = first + static_cast<int>(p.text.size()) - 1;
    return first <= a.last_column() && last >= a.column;
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // Without the cast above, UTF-8 bytes could be negative chars and be escaped as
            // control characters.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

text_view view_of(const screen_model& screen) {
    text_view view;
    const std::string all = screen.to_string();
    std::size_t start = 0;
    for (std::string& line : view.lines) {
        const std::size_t end = all.find('\n', start);
        line = row_text(std::string_view(all).substr(start, end - start));
        start = end + 1;
    }
    set_focus(screen, view);
    for (const window& w : screen.windows()) view.windows.push_back({w.name, w.place});
    // Only the top window's enabled input fields are listed, one entry for each element.
    if (!screen.windows().empty())
        for (const field& f : screen.windows().back().fields)
            if (f.mode == field_mode::input && f.enabled)
                for (int n = 1; n <= f.count; ++n) view.inputs.push_back({clip_to_screen(f.element_area(n)), f.mask});
    return view;
}

std::vector<std::string> announcement(const text_view& before, const text_view& now) {
    // Windows are compared from the bottom up to the first difference: from A, B to A, C, B counts
    // as closed and C as opened.
    std::size_t same = 0;
    while (same < before.windows.size() && same < now.windows.size() && before.windows[same] == now.windows[same])
        ++same;
    std::vector<area> opened, closed;
    for (std::size_t w = same; w < now.windows.size(); ++w) opened.push_back(now.windows[w].place);
    for (std::size_t w = same; w < before.windows.size(); ++w) closed.push_back(before.windows[w].place);
    const auto in_any = [](const std::vector<area>& places, const part& p, int row) {
        return std::any_of(places.begin(), places.end(), [&](const area& a) { return overlaps(p, row, a); });
    };
    std::vector<std::string> said;
    for (int r = 0; r < rows; ++r) {
        const std::size_t i = std::size_t(r);
        if (before.lines[i] == now.lines[i]) continue;
        const std::vector<part> old_parts = parts_of(before.lines[i]);
        for (const part& p : parts_of(now.lines[i])) {
            if (std::find(old_parts.begin(), old_parts.end(), p) != old_parts.end()) continue;
            // What is typed into the focused input field is not repeated.
            if (now.focus_input && overlaps(p, r + 1, now.focus_place)) continue;
            // If a window opened, only texts touching an opened one are said, so a "Baker," cut
            // short beside it stays silent. If windows only closed, texts uncovered beneath them
            // are skipped. The last row is exempt, as messages appear there.
            if (r + 1 < rows && (opened.empty() ? in_any(closed, p, r + 1) : !in_any(opened, p, r + 1))) continue;
            said.push_back(utf8_of(p.text));
        }
    }
    const bool moved = !(now.focus_place == before.focus_place);
    // The focus comes last, after the new texts. If the cursor stayed put, a changed text is said
    // again only outside input fields.
    if (!now.focus.empty() && (moved || (!now.focus_input && now.focus != before.focus))) said.push_back(now.focus);
    return said;
}

std::string text_view_encoder::encode(text_view now) {
    static const text_view nothing;
    // Before the first message the comparison is with an empty view, so all the texts on the
    // screen are announced.
    const text_view& before = sent_ ? last_ : nothing;
    std::vector<std::string> items;
    std::string list;
    for (std::size_t r = 0; r < now.lines.size(); ++r)
        if (!sent_ || now.lines[r] != before.lines[r])
            list += (list.empty() ? "" : ",") + ("[" + std::to_string(r) + "," + json_string(now.lines[r]) + "]");
    if (!list.empty()) items.push_back("\"rows\":[" + list + "]");
    list.clear();
    for (const std::string& text : announcement(before, now)) list += (list.empty() ? "" : ",") + json_string(text);
    if (!list.empty()) items.push_back("\"say\":[" + list + "]");
    // An emptied list is sent as well, as "inputs":[], or the page would keep the old fields.
    if (!sent_ || now.inputs != before.inputs) {
        list.clear();
        for (const auto& [a, masked] : now.inputs)
            list += (list.empty() ? "[" : ",[") + std::to_string(a.row) + "," + std::to_string(a.column) + "," +
                    std::to_string(a.width) + (masked ? ",1]" : ",0]");
        items.push_back("\"inputs\":[" + list + "]");
    }
    // This must follow every use of before, which refers to last_ once a message has been sent.
    last_ = std::move(now);
    sent_ = true;
    if (items.empty()) return {};
    std::string out = "{\"view\":{";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out + "}}";
}

} // namespace tq::screen::web
