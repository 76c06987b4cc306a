// The roster and the lesson catalogues as the screens load them: a missing index or catalogue
// is rebuilt behind the wait notice ("OPEN,WAITMESS.IMG,9,9" ... "CLOSE").
#pragma once

#include <string_view>

#include "common/list_picker.h"
#include "data/lesson_catalogue.h"
#include "data/roster.h"

namespace tq {

/// `load_roster`, the wait notice shown while a missing player index is rebuilt.
int load_roster_with_notice(roster& list);

/// `load_lesson_catalogue`, the wait notice shown while a missing catalogue is rebuilt.
lesson_catalogue load_lesson_catalogue_with_notice(std::string_view prefix, int max = 100);

/// The typing of the lists of this roster's students: type-ahead past a class.
list_typing student_list_typing(const roster& list);

} // namespace tq
