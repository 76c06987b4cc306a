// The installed roster loader of the dialogs.
#include "common/roster_hook.h"

#include <utility>

namespace tq {

namespace {
roster_loader& installed_loader() {
    static roster_loader loader;
    return loader;
}
} // namespace

void set_roster_loader(roster_loader loader) { installed_loader() = std::move(loader); }

item_list load_roster_names() {
    if (installed_loader()) return installed_loader()();
    return {"", "SUPERVISOR"};
}

} // namespace tq
