// Not built yet: the menu returns at once.
#include "manager/manager_menu.h"

namespace tq {

void run_manager_menu() {}

} // namespace tq
