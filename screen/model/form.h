// A form (".AID"): its area, its drawing, and its fields, buttons, hot spots and key
// actions, as read from the form source format of screens/README.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::screen {

enum class field_mode { show, select, input };

/// A key and its action letter (A, V, P, N, U, D), as "EXIT" and the `exit` statement give it.
struct key_action {
    std::string key;
    char action = 'A';
};

struct form_field {
    std::string name;
    int row = 1, column = 1, width = 1;
    int count = 1;     // elements of an array
    bool array = false;
    int across = 0;    // columns between elements; 0: one element per row
    unsigned char attribute = 7;
    field_mode mode = field_mode::show;
    bool mask = false;
    bool track = false;
    std::string control; // control name under "SCREEN,INPUT/CONTROL"
    std::string value;   // initial text
    std::optional<unsigned char> off_attribute; // drawn in it while switched off
    bool wrap = false; // an input array whose elements hold one text, words wrapping on
};

struct form_button {
    std::string name;
    std::string reply;  // what input ends with
    int row = 1, column = 1, height = 1, width = 1;
    unsigned char attribute = 7;
    std::string label;  // empty for a hot spot
    std::vector<std::string> keys;
    bool hotspot = false;
};

struct form_drawing {
    enum class kind { single_box, double_box, text } type = kind::text;
    int row = 1, column = 1, height = 1, width = 1;
    unsigned char attribute = 7;
    std::string text;
};

struct form {
    int height = 0, width = 0;
    std::optional<unsigned char> fill;
    std::vector<form_drawing> drawings;
    std::vector<form_field> fields;
    std::vector<form_button> buttons;
    std::vector<key_action> exits;
    bool stops_by_rows = false; // "stops rows": row by row whatever "OPTION,VERTICAL" says
};

/// Reads a form from its source text (code page 437). On a fault, nullopt and `error` says
/// which line and why.
std::optional<form> parse_form(std::string_view source, std::string& error);

/// Splits a statement line into words; a word in double quotes keeps its spaces and may
/// hold "" for one quote. nullopt when a quote is not closed.
std::optional<std::vector<std::string>> split_words(std::string_view line);

/// Reads one "KEY=ACTION" item (a key name of keys.h, or one character, and A, V, P, N, U or D).
std::optional<key_action> parse_key_action(std::string_view item);

/// Reads an attribute: decimal or 0x.., 0 to 255.
std::optional<unsigned char> parse_attribute(std::string_view word);

} // namespace tq::screen
