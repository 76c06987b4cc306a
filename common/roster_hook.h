// The roster as the dialogs see it (the name input box checks new names against it). The
// data layer owns the roster; it installs its loader here so that common needs nothing of it.
#pragma once

#include <functional>

#include "common/text_utils.h"

namespace tq {

/// Loads the roster's names, entries 1..count (element 0 unused): "SUPERVISOR", then the
/// students last name first. It also sets the highest player number, as `load_roster` does.
using roster_loader = std::function<item_list()>;

/// Installs the loader (`install_roster_hook` of data/roster.h does it with `load_roster`);
/// tests install their own.
void set_roster_loader(roster_loader loader);

/// The names from the installed loader; {"", "SUPERVISOR"} when none is installed.
item_list load_roster_names();

} // namespace tq
