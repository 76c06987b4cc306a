// Type-ahead in a long list: letters and digits typed on the rows jump to the first item
// that begins with them; the same letter again goes on to the next item that begins with it.
#pragma once

#include <string>
#include <string_view>

#include "text/text_utils.h"

namespace tq {

/// True for the keys that type ahead: the letters a-z, A-Z and the digits.
bool is_type_ahead_key(std::string_view reply);

/// The ",k=A" key actions that make each type-ahead key end a list's input.
std::string_view type_ahead_key_actions();

/// The letters typed so far in one list. A key is matched against the items' letters and
/// digits alone, ignoring a-z case: "smithj" and "SmithJ" both find "Smith, John".
class type_ahead {
public:
    /// The item (1 to count) that the key leads to from the current item: the first item
    /// that begins with everything typed; when that is the same letter typed again, the
    /// next item after the current one that begins with it (round to the top); when
    /// nothing begins with the whole text, the first item that begins with this key alone.
    /// 0 when no item begins with the key: the typed text is then forgotten.
    int key(char typed, int current, const item_list& items, int count);
    /// Forgets what was typed (any other key of the list).
    void clear() { typed_.clear(); }

private:
    std::string typed_;
};

} // namespace tq
