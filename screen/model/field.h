// The live fields and buttons of an open window, at screen positions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/model/cell.h"
#include "screen/model/form.h"

namespace tq::screen {

/// A single field or an array (elements 1..count). Each element keeps its text and the
/// attribute it was last drawn in.
struct field {
    std::string name;
    int row = 1, column = 1; // screen cell of element 1
    int width = 1, count = 1;
    bool array = false;
    int across = 0;
    unsigned char attribute = 7;
    field_mode mode = field_mode::show;
    bool mask = false, track = false;
    std::string control;
    bool enabled = true; // "SCREEN,SELECT,+/-"
    std::optional<unsigned char> off_attribute; // the colours while switched off
    bool wrap = false; // the elements hold one text: typing on carries words to the next
    std::vector<std::string> values;          // index 0 unused
    std::vector<unsigned char> drawn_attribute; // index 0 unused
    int current = 1;

    int element_row(int n) const { return across ? row : row + n - 1; }
    int element_column(int n) const { return across ? column + (n - 1) * across : column; }
    area element_area(int n) const { return {element_row(n), element_column(n), 1, width}; }
    /// The element at a screen cell, 0 when none.
    int element_at(int r, int c) const;
    /// The `width` characters element n shows: its text, blanks where the text is blank or
    /// ends, and "*" for each character of a masked field.
    std::string shown_text(int n) const;
    bool takes_cursor() const { return enabled && mode != field_mode::show; }
    /// The attribute a text shown now is drawn in: the form's off colours while switched
    /// off, else the given display colour or the field's own.
    unsigned char shown_attribute(std::optional<unsigned char> display) const {
        if (!enabled && off_attribute) return *off_attribute;
        return display.value_or(attribute);
    }
};

/// True for the text that programs send to a field that must look blank: 0xFF, or 0xFF and
/// spaces.
bool is_blank_text(std::string_view text);

/// A button or hot spot: a named area that ends input with its reply.
struct button {
    std::string name, reply;
    area place;
    unsigned char attribute = 7;
    std::string label;
    std::vector<std::string> keys;
    bool hotspot = false;
    bool enabled = true;
    bool takes_cursor() const { return enabled && !hotspot; }
};

} // namespace tq::screen
