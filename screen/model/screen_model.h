// The whole state of the screen manager's display: the cells, the window stack, the base
// picture, the loaded library, the colour options and the message line. It knows nothing
// of terminals: front ends read it through cell_shown() and to_string().
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/model/bitmap.h"
#include "screen/model/form.h"
#include "screen/model/geometry.h"
#include "screen/model/grid.h"
#include "screen/model/library.h"
#include "screen/model/picture.h"
#include "screen/model/window.h"

namespace tq::screen {

/// A field found down the window stack.
struct field_ref {
    window* owner = nullptr;
    field* target = nullptr;
    explicit operator bool() const { return target != nullptr; }
};

class screen_model {
public:
    screen_model();

    // Display mode.
    int video_mode() const { return geometry_.mode; }
    void set_video_mode(int mode);
    const geometry& shape() const { return geometry_; }

    // Cells. cells() is what windows draw into; cell_shown() adds the message line.
    grid& cells() { return cells_; }
    const grid& cells() const { return cells_; }
    cell cell_shown(int row, int column) const;
    /// The shown screen as text (UTF-8, 25 lines, trailing spaces removed).
    std::string to_string() const;

    // Bitmaps that cells may show tiles of (number 1 is the first).
    const bitmap* image(std::uint16_t number) const;
    std::uint16_t add_image(std::shared_ptr<const bitmap> image);

    // Where forms and pictures come from.
    void set_library_directory(std::filesystem::path dir) { library_dir_ = std::move(dir); }
    void set_course_directory(std::filesystem::path dir) { course_dir_ = std::move(dir); }
    /// "LIBRARY,DISK,name": loads the library from the library directory (then the course
    /// directory). False when not found.
    bool load_library(std::string_view name);
    /// The bytes of a form or picture: the loaded library first, then the course directory,
    /// ignoring case. Names holding a path separator or ".." are never found.
    std::optional<std::string> find_resource(std::string_view name) const;

    // Windows.
    /// Pushes a window holding a form or picture at a place. When the name is not found or
    /// does not parse, an empty window is pushed (so that "CLOSE" pairs with it) and the
    /// result is false.
    bool open(std::string_view name, int row, int column);
    /// Adds a form's fields and drawing, or draws a picture, into the top window (onto the
    /// screen when no window is open).
    bool merge(std::string_view name, int row, int column);
    /// Pops the top window and restores what it covered; false when none is open.
    bool close();
    /// Draws the base picture under all windows.
    bool use(std::string_view name);
    /// The most windows kept open; opening one more drops the oldest.
    static constexpr std::size_t max_windows = 256;
    std::vector<window>& windows() { return windows_; }
    const std::vector<window>& windows() const { return windows_; }
    window* top() { return windows_.empty() ? nullptr : &windows_.back(); }

    // Fields, looked up in the top window first, then in the windows below.
    field_ref find_field(std::string_view name);
    button* find_button(std::string_view name);
    /// Sets the text of element n and draws it (in the display colour when one is set).
    void display(field& f, int element, std::string_view text);
    /// Draws element n of a field in its last attribute, or highlighted.
    void draw_element(const field& f, int element, bool highlighted);
    void draw_button(const button& b, bool highlighted);
    /// The highlight attribute of a field element under the cursor.
    unsigned char highlight_of(unsigned char attribute) const;

    // Options.
    std::optional<unsigned char> display_attribute; // "OPTION,COLOR,D=n"; none after D=S
    std::optional<unsigned char> list_attribute;    // "OPTION,COLOR,L=n"
    unsigned char message_attribute = 0x70;         // "OPTION,COLOR,M=n"; M=0 and M=S: default
    bool vertical = false;                          // "OPTION,VERTICAL,Y"
    bool invisible = false;                         // between EFFECT,INVISIBLE and VISIBLE
    bool mouse_enabled = false;
    bool double_click_is_return = false;
    /// The text cursor of the field being edited (row 0: none shown).
    int caret_row = 0, caret_column = 0;
    /// The stop of the top window that the input cursor is on while input runs (what a
    /// screen reader is told has the focus); none between inputs.
    std::optional<stop> focus;
    /// The message line ("MESSAGE,text"), shown on row 25; empty when cleared.
    std::string message;
    /// The colour the message line was sent in.
    unsigned char message_shown_attribute = 0x70;

    /// "SAVE,r1,c1,r2,c2,name" and "RESTORE,name": copies of screen areas kept by name.
    void save_area(area a, std::string_view name);
    bool restore_area(std::string_view name);
    /// How many copies are kept (at most 64: a new name beyond that drops another copy).
    std::size_t saved_area_count() const { return saved_areas_.size(); }

    /// Clears windows, options and the screen ("OPTION,INITIAL").
    void reset();

    /// Set by every change of what is shown; front ends redraw and clear it.
    bool changed = true;

private:
    void draw_form(const form& f, int row, int column);
    void draw_picture(const picture& p, int row, int column);
    void add_form_fields(window& w, const form& f, int row, int column);
    std::optional<form> load_form(std::string_view name) const;
    std::optional<picture> load_picture(std::string_view name) const;
    /// The cell of a layer: the layer under window `above` (0: under all windows) lives in
    /// what the lowest window from `above` up saved where one covers the cell, otherwise on
    /// the screen.
    cell& layer_cell(std::size_t above, int row, int column);
    /// The layer a field draws in: just above the window that holds it.
    std::size_t layer_of(const field& f) const;

    geometry geometry_;
    grid cells_;
    std::vector<window> windows_;
    std::vector<std::shared_ptr<const bitmap>> images_;
    library library_;
    std::filesystem::path library_dir_, course_dir_ = ".";
    struct saved_area {
        area place;
        std::vector<cell> cells;
    };
    std::map<std::string, saved_area> saved_areas_;
    mutable std::map<std::size_t, std::shared_ptr<const bitmap>> png_cache_;
};

/// True when the name is a form (ends in ".AID", ignoring case).
bool is_form_name(std::string_view name);

} // namespace tq::screen
