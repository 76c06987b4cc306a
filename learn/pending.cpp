// Temporary: screens whose real implementations land from parallel work. Each is removed from
// this file when its own file lands; the file goes when it is empty.
#include "learn/practice_lesson.h"
#include "learn/take_test.h"

namespace tq {

void practice_lesson(std::string_view, int, std::string_view) {}
void take_test(std::string_view, std::string_view, int, std::string_view) {}

} // namespace tq
