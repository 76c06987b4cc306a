// Not built yet: the editor returns at once.
#include "manager/lesson_editor.h"

namespace tq {

void edit_lesson(const std::string&, const std::string&, const std::string&, int) {}

} // namespace tq
