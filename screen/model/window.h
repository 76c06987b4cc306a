// A window of the window stack: the area it covers and what was under it, its fields and
// buttons, and the key actions set for it.
#pragma once

#include <string>
#include <vector>

#include "screen/model/cell.h"
#include "screen/model/field.h"
#include "screen/model/form.h"

namespace tq::screen {

/// A place where the input cursor can stop: a field element or a button.
struct stop {
    int field = -1;  // index into window::fields, or -1
    int element = 1;
    int button = -1; // index into window::buttons, or -1
    bool operator==(const stop&) const = default;
};

struct window {
    std::string name;         // the form or picture it was opened with
    area place;               // what it covers
    std::vector<cell> saved;  // the cells it covered, row by row
    std::vector<field> fields;
    std::vector<button> buttons;
    std::vector<key_action> keys; // from the forms and "EXIT"; later entries win
    stop cursor;              // where input starts next (field -1 and button -1: the first)
    std::string ended_on;     // name of the field or button input last ended on
    int heading = 1;          // the way the cursor last moved between stops: 1 on, -1 back
    bool stops_by_rows = false; // a form of it said "stops rows"

    field* find_field(std::string_view name);
    button* find_button(std::string_view name);
    /// The action letter of a key in this window, 0 when none.
    char action_of(std::string_view key) const;
};

} // namespace tq::screen
