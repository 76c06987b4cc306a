// Start of both programs: the command line into the run state, the real services installed,
// temporary files that killed programs left behind removed at the first reading of the
// folder, the screen manager set up.
#include "common/program_start.h"

#include <filesystem>
#include <iostream>

#include "common/channel.h"
#include "common/run_state.h"
#include "common/settings_notice.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "platform/protocol.h"
#include "platform/settings.h"
#include "platform/stale_replacements.h"

namespace tq {

void set_up_program(int argc, char** argv, std::shared_ptr<text_setter> setter) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool cga = cga_display_asked(arguments);
    install(real_machine(argc, argv, cga, std::move(setter)));
    remove_stale_replacements_at_first_scan(files().directory());
    run().cga_display = cga;
    run().arguments = std::move(arguments);
    // The student program has told already what the manager it starts would tell again.
    if (!started_by_student_program()) {
        const std::string program = std::filesystem::path(argc > 0 ? argv[0] : "tq").filename();
        note_ignored_settings(ignored_settings(files()), program.c_str(), std::cerr);
    }
}

bool cga_display_asked(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments[0] == std::to_string(protocol::video_mode::cga);
}

void set_up_screen_manager(bool cga) {
    send_command("OPTION,INITIAL");
    if (cga) {
        set_video_mode(protocol::video_mode::cga);
        set_video_mode(protocol::video_mode::cga);
        send_command("LIBRARY,DISK,TQDC.LBR");
    } else {
        set_video_mode(protocol::video_mode::ega);
        send_command("LIBRARY,DISK,TQDE.LBR");
    }
    send_command("MOUSE,YES");
    send_command("MOUSE,DOUBLECLICK=RET");
    send_command("OPTION,COLOR,M=0");
}

} // namespace tq
