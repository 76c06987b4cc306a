// Field and window lookups, and the text a field element shows.
#include "screen/model/field.h"

#include <algorithm>

#include "screen/model/window.h"

namespace tq::screen {

// Answers lookups by position, name or key with linear scans, and turns an element's stored value
// into a row of exactly `width` characters. A miss gives 0 or nullptr. An empty value is not blank
// text here, as at least one 0xFF is needed, yet it shows as spaces all the same.
bool is_blank_text(std::string_view text) {
    return text.find('\xFF') != std::string_view::npos && text.find_first_not_of(" \xFF") == std::string_view::npos;
}

int field::element_at(int r, int c) const {
    for (int n = 1; n <= count; ++n)
        if (element_area(n).contains(r, c)) return n;
    return 0;
}

std::string field::shown_text(int n) const {
    const std::string& value = values[std::size_t(n)];
    std::string shown(std::size_t(width), ' ');
    std::size_t showing = is_blank_text(value) ? 0 : std::min(value.size(), shown.size());
    for (std::size_t i = 0; i < showing; ++i) {
        unsigned char ch = static_cast<unsigned char>(value[i]);
        // A 0xFF or 0 inside a value shows as a space even when masked, so a masked "a\xFF" gives
        // "* ".
        shown[i] = (ch == 0xFF || ch == 0) ? ' ' : mask ? '*' : value[i];
    }
    return shown;
}

field* window::find_field(std::string_view wanted) {
    for (auto& f : fields)
        if (f.name == wanted) return &f;
    return nullptr;
}

button* window::find_button(std::string_view wanted) {
    for (auto& b : buttons)
        if (b.name == wanted) return &b;
    return nullptr;
}

char window::action_of(std::string_view key) const {
    // Searched from the back, so that the last entry for a key overrides earlier ones.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        if (it->key == key) return it->action;
    return 0;
}

} // namespace tq::screen
