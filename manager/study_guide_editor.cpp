// Not built yet: the editor returns at once.
#include "manager/study_guide_editor.h"

namespace tq {

int edit_study_guide(const std::string&, const std::string&, int, int, int, int) { return 1; }

} // namespace tq
