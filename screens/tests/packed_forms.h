// Helpers of the checks of the packed screen libraries: forms and pictures read from a
// library, screen areas, and the fields, buttons and keys a form holds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "screen/model/form.h"
#include "screen/model/library.h"
#include "screen/model/picture.h"

namespace tq::screen {

// Opens one library from TQ_LIBRARY_DIR for a test. The checks are EXPECTs, so a failed load marks
// the test as failed but lets it run on.
struct packed {
    library lib;
    explicit packed(const char* name) {
        EXPECT_TRUE(lib.load(std::string(TQ_LIBRARY_DIR) + "/" + name)) << name;
    }
    // A missing or unparsable form is reported here and comes back as a default form, so callers
    // need no check of their own.
    form get_form(std::string_view name) const {
        std::string error;
        auto bytes = lib.member(name);
        EXPECT_TRUE(bytes) << name << " is not in the library";
        auto f = bytes ? parse_form(*bytes, error) : std::nullopt;
        EXPECT_TRUE(f) << name << ": " << error;
        return f.value_or(form{});
    }
    picture get_picture(std::string_view name) const {
        std::string error;
        auto bytes = lib.member(name);
        EXPECT_TRUE(bytes) << name << " is not in the library";
        auto p = bytes ? parse_picture(*bytes, error) : std::nullopt;
        EXPECT_TRUE(p) << name << ": " << error;
        return p.value_or(picture{});
    }
};

// A rectangle of screen cells with its first row and column counted from 1.
struct area_at {
    int row, column, height, width;
    // Both sums are one past the last cell, so shared edges count as inside: in whole_screen, a
    // height of 16 at row 10 gives 26 and fits, 17 does not.
    bool inside(const area_at& outer) const {
        return row >= outer.row && column >= outer.column &&
               row + height <= outer.row + outer.height &&
               column + width <= outer.column + outer.width;
    }
};

inline const area_at whole_screen{1, 1, 25, 80};

// The first match, or null. The pointer leads into the form, which must outlive it.
inline const form_field* field_named(const form& f, std::string_view name) {
    auto it = std::find_if(f.fields.begin(), f.fields.end(),
                           [&](const form_field& x) { return x.name == name; });
    return it == f.fields.end() ? nullptr : &*it;
}

inline const form_button* button_replying(const form& f, std::string_view reply) {
    auto it = std::find_if(f.buttons.begin(), f.buttons.end(),
                           [&](const form_button& b) { return b.reply == reply; });
    return it == f.buttons.end() ? nullptr : &*it;
}

inline bool has_key(const form_button& b, std::string_view key) {
    return std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end();
}

// Looks at the form's exits only; a button replying "ESC" does not count.
inline bool escape_ends_input(const form& f) {
    return std::any_of(f.exits.begin(), f.exits.end(),
                       [](const key_action& k) { return k.key == "ESC" && k.action == 'A'; });
}

} // namespace tq::screen
