// The stops of a window's input cursor: the enabled select and input fields (each element
// of an array) and buttons, in screen order, and where a cursor resting on a stop that was
// switched off goes on to.
#pragma once

#include <vector>

#include "screen/model/window.h"

namespace tq::screen {

/// The stops that take the cursor, row by row (column by column when vertical, unless the
/// window's form says "stops rows").
std::vector<stop> cursor_stops(const window& w, bool vertical);

/// Where the cursor goes from a stop that does not take it (any more): the next stop that
/// does in screen order after it, or before it when heading back (heading < 0), going round
/// the window. A stop that takes the cursor is kept; a stop that names nothing gives the
/// first stop; a window without stops gives the empty stop.
stop stop_from(const window& w, const stop& from, int heading, bool vertical);

} // namespace tq::screen
