// The scrolling list picker over a form's "vision" array, and the list screen built on it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/text_utils.h"

namespace tq {

/// The key suffix of lists that leave on ESC or F10 and move between rows and buttons with
/// the arrow keys (help, list screens, score subjects).
inline constexpr std::string_view list_keys = ",ESC=A,FK0=V,UPA=P,DNA=N,RIA=N,LEA=N";

/// Whether letters and digits typed on the rows jump to an item (common/type_ahead.h). Lists
/// of a class's size keep their plain keys; a school's long lists of names turn it on.
enum class list_typing { off, jumps };

/// Shows items (1 to count) from first_row and lets the user pick one. reply holds "DIS" on
/// entry to ask for display only (then -1 is returned); on return it holds the ending reply.
/// Returns the picked item index, within 1 to count whenever count >= 1: input ended on an
/// empty row past the end gives the last item; an empty list gives 0. With typing on, the
/// type-ahead keys are added to the list's keys and move the cursor without ending it.
int pick_from_list(int count, int first_row, std::string_view key_suffix, const item_list& items,
                   std::string& reply, list_typing typing = list_typing::off);

/// As pick_from_list, and shows the picture named by the mark "[n]" of the current row.
/// picture_names[1..10] are base names; shown_picture receives the number shown.
/// Returns T (the first shown item) when the picker ends; -1 for display only.
int pick_with_pictures(int count, int first_row, std::string_view key_suffix,
                       const item_list& items, std::string& reply,
                       const std::vector<std::string>& picture_names, int& shown_picture,
                       bool display_only);

/// A whole screen around the picker. 1 when a row was picked with "RET" (result holds it),
/// 0 when left with "BAK" or "ESC". With typing on, letters type ahead, so the buttons are
/// BUTT1T.AID (button set 1 without Back's letter key) whatever the set.
int list_screen(std::string& result, const item_list& items, int count,
                std::string_view title_form, int button_set, std::string_view help_topic,
                list_typing typing = list_typing::off);

/// The index picked by the last list_screen.
int last_picked_index();

/// The item the last pick_from_list showed in the first row when it ended (T), 1 at first:
/// starting the next pick there shows the same rows, with the cursor on the same row.
int last_first_shown();

} // namespace tq
