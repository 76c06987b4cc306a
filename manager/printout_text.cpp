// Text of the manager's printouts, and the one job each printout is.
#include "manager/printout_text.h"

#include "common/channel.h"
#include "platform/machine.h"
#include "text/text_utils.h"

namespace tq {

void add_line(std::string& out, std::string_view text, int ends) {
    out += text;
    add_line_ends(out, ends);
}

void add_line_ends(std::string& out, int count) {
    // A count of zero or less appends nothing.
    for (int i = 0; i < count; ++i) out += printer_line_end;
}

std::string entry_number(int number) {
    return (number < 10 ? " " : "") + std::to_string(number);
}

int add_numbered_question(std::string& out, std::string_view question, int number) {
    constexpr int question_width = 58;
    const auto lines = wrap_text(question, question_width);
    add_line(out, "    " + entry_number(number) + ".  " + lines[0]);
    if (lines.size() == 1) return 1;
    // Nine spaces match the first line's four, the two-character number and ".  ", so both lines
    // align for numbers up to 99.
    add_line(out, "         " + lines[1]);
    return 2;
}

void print_out(std::string_view bytes) {
    // The job object lives until the function returns, so the write falls inside it.
    print_job job(prn());
    prn().write(bytes);
}

void open_printing_notice(bool quietly) {
    if (quietly) send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,PRNTMESS.IMG,9,9");
    // Turns effects on whatever they were before the call; the earlier setting is not remembered.
    if (quietly) send_command("OPTION,EFFECT,VISIBLE");
}

} // namespace tq
