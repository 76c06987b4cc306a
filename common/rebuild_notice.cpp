// Rebuilds of the course's indexes, shown as the wait notice while they run.
#include "common/rebuild_notice.h"

#include "common/channel.h"

namespace tq {

namespace {

// The rebuild between the wait notice and its close.
template <typename Rebuild> auto with_wait_notice(Rebuild rebuild) {
    open_wait_message();
    auto result = rebuild();
    send_command("CLOSE");
    return result;
}

} // namespace

int load_roster_with_notice(roster& list) {
    return load_roster(list, [](roster& rebuilt, int limit) {
        return with_wait_notice([&] { return rebuild_player_index(rebuilt, limit); });
    });
}

lesson_catalogue load_lesson_catalogue_with_notice(std::string_view prefix, int max) {
    return load_lesson_catalogue(prefix, max, [](std::string_view subject) {
        return with_wait_notice([&] { return rebuild_lesson_catalogue(subject); });
    });
}

list_typing student_list_typing(const roster& list) {
    return list.students() > class_students ? list_typing::jumps : list_typing::off;
}

} // namespace tq
