// Loading a lesson's questions, and saying why a lesson cannot be practised or taken.
#include "learn/lesson_questions.h"

#include "common/dialogs.h"
#include "common/run_state.h"

namespace tq {

std::optional<loaded_lesson> lesson_questions(std::string_view file_name, lesson_mode mode) {
    lesson_load load = load_lesson(file_name, mode, run().cga_display);
    if (!load.shortfall.empty()) message_box(incomplete_lesson_title, load.shortfall);
    return std::move(load.lesson);
}

} // namespace tq
