// Subject and lesson selection, and the lesson menu.
#pragma once

namespace tq {

void lesson_menu();

} // namespace tq
