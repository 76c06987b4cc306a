// The run state shared by the screens of one program.
#include "common/run_state.h"

namespace tq {

run_state& run() {
    static run_state state;
    return state;
}

} // namespace tq
