// Not built yet: no lesson is ever chosen.
#include "manager/lesson_picker.h"

namespace tq {

int select_lesson(const std::string&, std::string&, const std::string&) { return 0; }

} // namespace tq
