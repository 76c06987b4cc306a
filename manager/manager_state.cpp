// The manager program's one state record.
#include "manager/manager_state.h"

namespace tq {

manager_state& manager() {
    static manager_state state;
    return state;
}

} // namespace tq
