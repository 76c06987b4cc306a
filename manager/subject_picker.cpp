// Not built yet: no subject is ever chosen.
#include "manager/subject_picker.h"

namespace tq {

int select_subject(std::string&, std::string&) { return 0; }

} // namespace tq
