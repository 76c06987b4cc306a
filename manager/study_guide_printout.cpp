// The study guide printout: a lesson's study text in pages, then its pictures on request.
#include <string>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/dialogs.h"
#include "data/line_files.h"
#include "data/study_files.h"
#include "manager/lesson_picker.h"
#include "manager/manager_state.h"
#include "manager/picture_offer.h"
#include "manager/printouts.h"
#include "manager/printout_text.h"
#include "manager/subject_picker.h"
#include "platform/machine.h"

namespace tq {

namespace {

constexpr int study_line_length = 140;
constexpr int header_line_ends = 5;
// The line counter starts at 6 on each page; when a line brings it to 60 a new page begins,
// so the first page holds 53 lines and every later one 54.
constexpr int first_count = 6;
constexpr int page_full = 60;

void print_study_text(const std::string& file_name) {
    const auto lines = read_lines(file_name, study_line_length);
    if (!lines) return;
    open_printing_notice(false);
    std::string out;
    add_line_ends(out, header_line_ends);
    int counter = first_count;
    for (const std::string& line : *lines) {
        if (++counter >= page_full) {
            out += form_feed;
            add_line_ends(out, header_line_ends);
            counter = first_count;
        }
        add_line(out, "    " + line);
    }
    out += form_feed;
    print_out(out);
    send_command("CLOSE");
}

} // namespace

void print_study_material(const std::string& prefix, int lesson_number) {
    // The study text and its pictures are one printout.
    const whole_printout whole(prn());
    print_study_text(study_text_file_name(prefix, lesson_number));
    if (yes_no_box("PRINT GRAPHICS", "Would you like to print STUDY GUIDE graphic images?") != 'Y')
        return;
    const auto pictures = read_lines(study_picture_file_name(prefix, lesson_number),
                                     study_line_length);
    if (!pictures) return;
    for (const std::string& line : *pictures) offer_picture_print(line, "??? PRINT ???");
}

void print_study_guide() {
    if (!printer_ready()) return;
    manager_state& state = manager();
    if (!select_subject(state.subject_name, state.subject_prefix)) return;
    const int lesson_number =
        select_lesson(state.subject_prefix, state.lesson_file, "SELECT A LESSON");
    if (lesson_number == 0) return;
    print_study_material(state.subject_prefix, lesson_number);
}

} // namespace tq
