// The subject picker: the subjects of "tqseries.dat" in a short list under the panel.
#include "manager/subject_picker.h"

#include "common/channel.h"
#include "common/list_picker.h"
#include "data/subjects.h"

namespace tq {

namespace {

constexpr int subject_line_length = 140;

} // namespace

int select_subject(std::string& name, std::string& prefix) {
    open_wait_message(true);
    auto rows = read_subject_rows(subject_line_length);
    send_command("CLOSE");
    if (!rows) return 0;

    send_command("OPTION,EFFECT,INVISIBLE");
    display_field("SCRTIT", "SELECT SUBJECT");
    send_command("OPEN,SHRT_SCR.AID,17,45");
    send_command("OPTION,EFFECT,VISIBLE");
    std::string reply;
    const int count = static_cast<int>(rows->size()) - 1;
    const int picked = pick_from_list(
        count, 1, list_keys, *rows, reply,
        count > plain_subject_rows ? list_typing::jumps : list_typing::off);
    send_command("CLOSE");
    display_field("SCRTIT", "");
    if (reply != "RET" || picked < 1) return 0;

    std::string chosen = (*rows)[static_cast<std::size_t>(picked)];
    trim_spaces(chosen);
    // A row that gives no prefix (a name alone, a blank line, a name stored with spaces around
    // it) chooses nothing: taking it would pair this name with the previous subject's prefix.
    auto found = subject_prefix(chosen, subject_match::last, subject_line_length);
    if (!found) return 0;
    name = chosen;
    prefix = *found;
    return 1;
}

} // namespace tq
