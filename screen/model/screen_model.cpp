// The screen model: windows, forms, pictures, fields and options.
#include "screen/model/screen_model.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/folder_index.h"
#include "screen/model/cp437.h"
#include "text/text_case.h"

namespace tq::screen {

namespace {

// Keeps one grid of cells as the visible screen and a stack of windows, each holding a copy of the
// cells it covered when it opened. Opening looks a name up in the loaded library or the course
// directory, parses it, copies the area beneath and then draws; closing pastes that copy back.
// Field text and the base picture that belong under open windows are written into those copies
// through layer_cell, so they appear once the windows above close. The message line is never
// stored in the grid, only laid over the last row when the screen is read.
bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
    // Only the text is put in capitals, so the suffix must be given in capitals. The length test
    // has to come first: for a shorter text the subtraction would wrap round and substr would
    // throw.
    return text.size() >= suffix.size() &&
           upper_ascii(text.substr(text.size() - suffix.size())) == suffix;
}

// Names are joined to a directory, so both kinds of slash and the two dot names are refused on
// every platform. An embedded NUL is refused because the system's file calls would end the name
// there.
bool safe_name(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != ".." &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::string> read_file(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A file in a directory whose name equals `name` ignoring case. Other spellings come from the
// directory's case-folded index, read again only when the directory has changed: a picture
// that a lesson names in other letters than its file ("GLOBE.pic" for GLOBE.PIC) is found
// without reading a course folder of thousands of player files at every page that shows it.
std::optional<std::filesystem::path> find_ignoring_case(const std::filesystem::path& dir,
                                                        std::string_view name) {
    std::error_code ec;
    std::filesystem::path exact = dir / std::string(name);
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    // Several files may differ only in the case of their letters; the first spelling that is a
    // regular file wins, and a directory of that name is passed over.
    for (const std::string& spelling : shared_folder_index(dir.string()).spellings(name))
        if (std::filesystem::is_regular_file(dir / spelling, ec)) return dir / spelling;
    return std::nullopt;
}

// Source text of a form or cell-art picture found outside the library: UTF-8 when it reads
// as such, code page 437 bytes otherwise.
std::string as_cp437(const std::string& bytes) {
    auto converted = utf8_to_cp437(bytes);
    return converted ? *converted : bytes;
}

} // namespace

bool is_form_name(std::string_view name) { return ends_with_ignoring_case(name, ".AID"); }

screen_model::screen_model() { reset(); }

// Cells already drawn stay as they are. Only bitmap pictures drawn later take their number of rows
// from the new cell height.
void screen_model::set_video_mode(int mode) {
    geometry_ = geometry_of(mode);
    changed = true;
}

cell screen_model::cell_shown(int row, int column) const {
    if (row == rows && !message.empty()) return line_cell(message, message_shown_attribute, column);
    return cells_.at(row, column);
}

std::string screen_model::to_string() const {
    // Works on a copy, so that the cells under the message line survive and show again once the
    // message is cleared.
    grid shown = cells_;
    if (!message.empty())
        for (int c = 1; c <= columns; ++c) shown.at(rows, c) = cell_shown(rows, c);
    return shown.to_string();
}

// Image numbers start at 1, so number n lives at index n - 1, and 0 or a number not yet given out
// yields null. The model keeps ownership of the bitmap.
const bitmap* screen_model::image(std::uint16_t number) const {
    if (number == 0 || number > images_.size()) return nullptr;
    return images_[number - 1].get();
}

// Bitmaps are matched by pointer, not by content: the same shared bitmap gets its old number back,
// while an equal one loaded separately gets a new number.
std::uint16_t screen_model::add_image(std::shared_ptr<const bitmap> picture_image) {
    for (std::size_t i = 0; i < images_.size(); ++i)
        if (images_[i] == picture_image) return static_cast<std::uint16_t>(i + 1);
    // 65535 is the highest number that fits 16 bits; one more would wrap to 0, which here tells
    // the caller that no image was added.
    if (images_.size() >= 65535) return 0;
    images_.push_back(std::move(picture_image));
    return static_cast<std::uint16_t>(images_.size());
}

bool screen_model::load_library(std::string_view name) {
    if (!safe_name(name)) return false;
    for (const auto& dir : {library_dir_, course_dir_}) {
        // An empty path joined with a name would be looked up in the working directory, so an
        // unset library directory is skipped.
        if (dir.empty()) continue;
        // A file that is found but does not load does not end the search; the next directory is
        // still tried.
        if (auto file = find_ignoring_case(dir, name); file && library_.load(*file)) return true;
    }
    return false;
}

std::optional<std::string> screen_model::find_resource(std::string_view name) const {
    if (!safe_name(name)) return std::nullopt;
    if (auto m = library_.member(name)) return m;
    if (auto file = find_ignoring_case(course_dir_, name)) return read_file(*file);
    return std::nullopt;
}

std::optional<form> screen_model::load_form(std::string_view name) const {
    auto bytes = find_resource(name);
    if (!bytes) return std::nullopt;
    // The parser's message is dropped, so callers cannot tell a missing form from one that does
    // not parse.
    std::string error;
    return parse_form(as_cp437(*bytes), error);
}

std::optional<picture> screen_model::load_picture(std::string_view name) const {
    auto bytes = find_resource(name);
    if (!bytes) return std::nullopt;
    std::string error;
    if (!is_png(*bytes)) return parse_picture(as_cp437(*bytes), error);
    // The same PNG picture shares one bitmap (and so one image number) however often it is
    // merged.
    std::size_t key = std::hash<std::string>{}(*bytes);
    // Returning the cached pointer is what lets add_image recognise the bitmap. The picture
    // returned here has only its image set, so callers must take the size from rows_at and
    // columns_at, not from the height and width fields.
    if (auto it = png_cache_.find(key); it != png_cache_.end()) {
        picture p;
        p.image = it->second;
        return p;
    }
    auto p = parse_picture(*bytes, error);
    if (p) png_cache_[key] = p->image;
    return p;
}

void screen_model::draw_form(const form& f, int row, int column) {
    // The fill comes first, as it would otherwise wipe out the texts and boxes.
    if (f.fill) cells_.fill({row, column, f.height, f.width}, cell{' ', *f.fill});
    for (const auto& d : f.drawings) {
        // Places within a form count from 1: a drawing at row 1 of a form placed at row 5 lands on
        // row 5, hence the - 1.
        int r = row + d.row - 1, c = column + d.column - 1;
        if (d.type == form_drawing::kind::text) {
            cells_.put_text(r, c, d.text, d.attribute);
            continue;
        }
        bool dbl = d.type == form_drawing::kind::double_box;
        // These are the code page 437 box characters, double or single lines.
        unsigned char h = dbl ? 0xCD : 0xC4, v = dbl ? 0xBA : 0xB3;
        unsigned char tl = dbl ? 0xC9 : 0xDA, tr = dbl ? 0xBB : 0xBF, bl = dbl ? 0xC8 : 0xC0,
                      br = dbl ? 0xBC : 0xD9;
        // The last row and column are inclusive: a box of height 3 starting at row 5 ends at row
        // 7.
        int r2 = r + d.height - 1, c2 = c + d.width - 1;
        for (int x = c; x <= c2; ++x) {
            cells_.at(r, x) = cell{h, d.attribute};
            cells_.at(r2, x) = cell{h, d.attribute};
        }
        for (int y = r; y <= r2; ++y) {
            cells_.at(y, c) = cell{v, d.attribute};
            cells_.at(y, c2) = cell{v, d.attribute};
        }
        // The corners go last because both edge loops have written line characters over them.
        cells_.at(r, c) = cell{tl, d.attribute};
        cells_.at(r, c2) = cell{tr, d.attribute};
        cells_.at(r2, c) = cell{bl, d.attribute};
        cells_.at(r2, c2) = cell{br, d.attribute};
    }
}

void screen_model::add_form_fields(window& w, const form& f, int row, int column) {
    for (const auto& src : f.fields) {
        field fl;
        fl.name = src.name;
        fl.row = row + src.row - 1;
        fl.column = column + src.column - 1;
        fl.width = src.width;
        fl.count = src.count;
        fl.array = src.array;
        fl.across = src.across;
        fl.attribute = src.attribute;
        fl.mode = src.mode;
        fl.mask = src.mask;
        fl.track = src.track;
        fl.control = src.control;
        fl.off_attribute = src.off_attribute;
        fl.wrap = src.wrap;
        // Elements are numbered from 1, so each list has one slot more than the count and slot 0
        // stays unused.
        fl.values.assign(std::size_t(fl.count) + 1, std::string());
        fl.drawn_attribute.assign(std::size_t(fl.count) + 1, fl.attribute);
        for (int n = 1; n <= fl.count; ++n) fl.values[std::size_t(n)] = src.value.substr(0, std::size_t(fl.width));
        // The field is still a local here, so layer_of finds no window holding it and the elements
        // are drawn on the screen itself.
        for (int n = 1; n <= fl.count; ++n) draw_element(fl, n, false);
        auto same = std::find_if(w.fields.begin(), w.fields.end(),
                                 [&](const field& old) { return old.name == fl.name; });
        // A field of the same name is replaced in place, which keeps its index; stops refer to
        // fields by index. Buttons below are handled the same way.
        if (same != w.fields.end()) *same = std::move(fl);
        else w.fields.push_back(std::move(fl));
    }
    for (const auto& src : f.buttons) {
        button b;
        b.name = src.name;
        b.reply = src.reply;
        b.place = {row + src.row - 1, column + src.column - 1, src.height, src.width};
        b.attribute = src.attribute;
        b.label = src.label;
        b.keys = src.keys;
        b.hotspot = src.hotspot;
        draw_button(b, false);
        auto same = std::find_if(w.buttons.begin(), w.buttons.end(),
                                 [&](const button& old) { return old.name == b.name; });
        if (same != w.buttons.end()) *same = std::move(b);
        else w.buttons.push_back(std::move(b));
    }
    w.keys.insert(w.keys.end(), f.exits.begin(), f.exits.end());
    // Once one form has asked for stops by rows, later merges into the window cannot turn it off.
    w.stops_by_rows = w.stops_by_rows || f.stops_by_rows;
}

void screen_model::draw_picture(const picture& p, int row, int column) {
    if (p.image) {
        std::uint16_t number = add_image(p.image);
        if (!number) return;
        int h = p.rows_at(geometry_.cell_height), w = p.columns_at();
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w && c < 256; ++c) {
                cell x;
                // Besides its tile, the cell carries a full block in light grey as its ordinary
                // character and attribute.
                x.character = 0xDB;
                x.attribute = 7;
                x.image = number;
                x.image_column = static_cast<std::uint8_t>(c);
                x.image_row = static_cast<std::uint8_t>(r);
                cells_.at(row + r, column + c) = x;
            }
        return;
    }
    for (int r = 0; r < p.height; ++r)
        for (int c = 0; c < p.width; ++c) {
            std::size_t i = std::size_t(r) * p.width + c;
            // Cells marked clear are skipped, so what was on the screen shows through.
            if (!p.clear[i]) cells_.at(row + r, column + c) = p.cells[i];
        }
}

bool screen_model::open(std::string_view name, int row, int column) {
    window w;
    w.name = std::string(name);
    // The size stays zero unless something is found, so closing an empty window has no area to
    // restore.
    w.place = {row, column, 0, 0};
    bool found = false;
    if (is_form_name(name)) {
        if (auto f = load_form(name)) {
            w.place = {row, column, f->height, f->width};
            // Must be copied before drawing, or closing would bring back the form instead of what
            // lay under it.
            w.saved = cells_.copy(w.place);
            draw_form(*f, row, column);
            add_form_fields(w, *f, row, column);
            found = true;
        }
    } else if (auto p = load_picture(name)) {
        w.place = {row, column, p->rows_at(geometry_.cell_height), p->columns_at()};
        w.saved = cells_.copy(w.place);
        draw_picture(*p, row, column);
        found = true;
    }
    // A form or picture that cannot be found still opens an empty window, so that the
    // program's "CLOSE" takes that one away and not the window under it.
    // A program that opens windows and never closes them keeps only the newest ones: the
    // oldest goes, and with it only what lay under it.
    if (windows_.size() >= max_windows) windows_.erase(windows_.begin());
    // Dropping the oldest window or growing the list moves the others, so pointers got earlier
    // from top, find_field or find_button must not be used after an open.
    windows_.push_back(std::move(w));
    changed = true;
    return found;
}

bool screen_model::merge(std::string_view name, int row, int column) {
    if (is_form_name(name)) {
        auto f = load_form(name);
        if (!f) return false;
        draw_form(*f, row, column);
        // With no window open the form's drawings appear, but its fields and buttons are neither
        // drawn nor kept.
        if (window* w = top()) add_form_fields(*w, *f, row, column);
    } else {
        auto p = load_picture(name);
        if (!p) return false;
        draw_picture(*p, row, column);
    }
    changed = true;
    return true;
}

bool screen_model::close() {
    if (windows_.empty()) return false;
    window& w = windows_.back();
    // The paste must come before the pop, which destroys the window that w refers to.
    cells_.paste(w.place, w.saved);
    windows_.pop_back();
    changed = true;
    return true;
}

bool screen_model::use(std::string_view name) {
    auto p = load_picture(name);
    if (!p) return false;
    // The picture becomes the layer under all windows: a cell covered by windows lives in
    // what the lowest of them saved, an uncovered cell on the screen.
    grid base;
    // draw_picture writes to cells_, so an empty grid is put in its place for the drawing and the
    // real screen is swapped back afterwards.
    std::swap(cells_, base);
    draw_picture(*p, 1, 1);
    std::swap(cells_, base);
    // Every cell is copied, including those the picture left blank, so the whole layer is
    // replaced.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) layer_cell(0, r, c) = base.at(r, c);
    changed = true;
    return true;
}

cell& screen_model::layer_cell(std::size_t above, int row, int column) {
    if (grid::on_screen(row, column))
        for (std::size_t i = above; i < windows_.size(); ++i) {
            window& w = windows_[i];
            if (!w.place.contains(row, column)) continue;
            area a = clip_to_screen(w.place);
            // Saved cells are addressed row by row within the part of the window on the screen:
            // with that part starting at row 3, column 10 and 20 wide, the cell at row 4, column
            // 12 is 1 * 20 + 2 = 22.
            std::size_t k = std::size_t(row - a.row) * a.width + std::size_t(column - a.column);
            if (k < w.saved.size()) return w.saved[k];
        }
    return cells_.at(row, column);
}

// The field is recognised by its address, so a copy of a held field counts as not held. A field in
// the lowest window gives 1: its cells are then sought in the copies of the windows from index 1
// up, and on the screen where none covers them.
std::size_t screen_model::layer_of(const field& f) const {
    for (std::size_t i = windows_.size(); i-- > 0;)
        for (const auto& held : windows_[i].fields)
            if (&held == &f) return i + 1;
    return windows_.size(); // a field not in a window yet: drawn on the screen
}

field_ref screen_model::find_field(std::string_view name) {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (field* f = it->find_field(name)) return {&*it, f};
    return {};
}

button* screen_model::find_button(std::string_view name) {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if (button* b = it->find_button(name)) return b;
    return nullptr;
}

unsigned char screen_model::highlight_of(unsigned char attribute) const {
    if (list_attribute) return *list_attribute;
    // Swaps foreground and background and drops the top bit of the old attribute: 0x1E becomes
    // 0xE1, and so does 0x9E.
    return static_cast<unsigned char>(((attribute & 0x0F) << 4) | ((attribute >> 4) & 0x07));
}

void screen_model::display(field& f, int element, std::string_view text) {
    if (element < 1 || element > f.count) return;
    f.values[std::size_t(element)] = std::string(text.substr(0, std::size_t(f.width)));
    // The colour is remembered per element, so that a later redraw, as when a highlight is taken
    // off, uses it again. Text and colour must both be stored before draw_element, which reads
    // them.
    f.drawn_attribute[std::size_t(element)] = f.shown_attribute(display_attribute);
    draw_element(f, element, false);
    changed = true;
}

void screen_model::draw_element(const field& f, int element, bool highlighted) {
    if (element < 1 || element > f.count) return;
    const std::string shown = f.shown_text(element);
    unsigned char attr = f.drawn_attribute[std::size_t(element)];
    if (highlighted) attr = highlight_of(attr);
    // A field of a window under others changes beneath them: where they cover it, in what
    // they saved, so that it shows when they close.
    std::size_t above = layer_of(f);
    int row = f.element_row(element), column = f.element_column(element);
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (grid::on_screen(row, column + static_cast<int>(i)))
            layer_cell(above, row, column + static_cast<int>(i)) = cell{static_cast<unsigned char>(shown[i]), attr};
    changed = true;
}

void screen_model::draw_button(const button& b, bool highlighted) {
    if (b.hotspot) return;
    unsigned char attr = b.attribute;
    // The same swap as in highlight_of, but the list colour option does not apply to buttons.
    if (highlighted) attr = static_cast<unsigned char>(((attr & 0x0F) << 4) | ((attr >> 4) & 0x07));
    cells_.put_text(b.place.row, b.place.column, b.label, attr);
    changed = true;
}

void screen_model::save_area(area a, std::string_view name) {
    // Clipped first, so that the stored place and the copied cells describe the same area.
    a = clip_to_screen(a);
    std::string key = upper_ascii(name);
    // The programs use a name or two; ever new names must not fill the memory.
    constexpr std::size_t most = 64;
    // The copy dropped is the first in name order, not the oldest. Saving again under a known name
    // replaces its copy and drops none.
    if (saved_areas_.size() >= most && !saved_areas_.count(key)) saved_areas_.erase(saved_areas_.begin());
    saved_areas_[key] = saved_area{a, cells_.copy(a)};
}

bool screen_model::restore_area(std::string_view name) {
    auto it = saved_areas_.find(upper_ascii(name));
    if (it == saved_areas_.end()) return false;
    // The copy is kept after the paste, so the same name can be restored again.
    cells_.paste(it->second.place, it->second.cells);
    changed = true;
    return true;
}

// The display mode, the loaded library, the directories and the numbered images are kept, so image
// numbers given out before remain valid.
void screen_model::reset() {
    windows_.clear();
    cells_ = grid();
    display_attribute.reset();
    list_attribute.reset();
    message_attribute = 0x70;
    message_shown_attribute = 0x70;
    vertical = false;
    invisible = false;
    message.clear();
    saved_areas_.clear();
    changed = true;
}

} // namespace tq::screen
