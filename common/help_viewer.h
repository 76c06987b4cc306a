// Help texts of "tqhelp.txt", one section per topic, shown in a scrollable window.
#pragma once

#include <string_view>

namespace tq {

/// 1 when the help window was shown, 0 when the help file cannot be opened (neither the
/// course folder's "tqhelp.txt" nor the shipped one).
int show_help(std::string_view topic);

} // namespace tq
