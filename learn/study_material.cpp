// The study material viewer: the study text with its pictures in the upper pane, the lesson's
// questions in the lower one, and the magnified picture.
#include "learn/study_material.h"

#include <optional>
#include <string>

#include "common/channel.h"
#include "common/dialogs.h"
#include "common/help_viewer.h"
#include "common/list_picker.h"
#include "common/run_state.h"
#include "data/lesson_file.h"
#include "data/study_files.h"
#include "learn/question_rows.h"
#include "platform/machine.h"

namespace tq {

namespace {

// Loads a lesson's pictures, study text and questions, then runs a two-pane screen over them.
// study_material does the loading and hands the rows to study_viewer, whose show() loop drives the
// study pane and calls run_question_pane when a reply switches panes. Both loops share reply_,
// shown_picture_ and a top row per pane, so a pane comes back where it was left. One pane is live
// at a time; the other is a dimmed image carried through TEMP.TMP and TEMP1.TMP, which makes the
// order of the drawing commands matter.
constexpr std::string_view pane_keys = ",ESC=A,RIA=N,LEA=N,RET=N,TAB=A,BAT=A";
constexpr std::string_view blank_row = "\xFF";

bool switches_pane(std::string_view reply) {
    return reply == "TAB" || reply == "BAT" || reply == "WIN";
}

// Index 0 of a list is a placeholder and rows run from 1, so {""} counts as 0 rows; a list without
// the placeholder would give -1.
int count_of(const item_list& rows) { return static_cast<int>(rows.size()) - 1; }

// One run of the viewer: the rows of both panes, where each pane stands, the picture shown.
class study_viewer {
public:
    // The pictures are held by reference and must outlive the viewer. Without a lesson the
    // question pane keeps zero rows and a blank description.
    study_viewer(item_list study, const item_list& pictures,
                 const std::optional<lesson_file_contents>& lesson)
        : study_(std::move(study)), pictures_(pictures) {
        if (lesson) {
            questions_ = question_rows(lesson->items);
            const std::vector<std::string> lines = wrap_text(lesson->description, 52);
            // The screen has two description fields, so wrapped lines after the second are
            // dropped.
            for (std::size_t i = 0; i < 2 && i < lines.size(); ++i) description_[i] = lines[i];
        }
    }

    void show() {
        draw_question_pane_below();
        for (;;) {
            study_top_ = pick_with_pictures(count_of(study_), study_top_, pane_keys, study_,
                                            reply_, pictures_, shown_picture_, false);
            // run_question_pane leaves its last reply in reply_: a pane switch means nothing to
            // act_on_reply and the loop resumes the study pane, while ESC ends the viewer from
            // either pane.
            if (switches_pane(reply_)) run_question_pane();
            act_on_reply();
            if (reply_ == "ESC") break;
        }
        // Each pane switch pairs its CLOSE with a new OPEN, so a single CLOSE is enough here
        // whichever pane was live.
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command("CLOSE");
        send_command("OPTION,EFFECT,VISIBLE");
    }

private:
    void show_description() {
        display_field("LESS_PRMPT,1", description_[0]);
        display_field("LESS_PRMPT,2", description_[1]);
    }

    // Shows a pane's rows without taking input.
    void show_rows(const item_list& rows, int top) {
        // A throwaway reply keeps reply_ intact, which show() still tests after a pane switch has
        // redrawn the rows.
        std::string unused;
        pick_with_pictures(count_of(rows), top, pane_keys, rows, unused, pictures_,
                           shown_picture_, true);
    }

    // The question pane is drawn once, dimmed, and kept as a saved image under the live
    // study pane.
    void draw_question_pane_below() {
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command("OPEN,STUDY.AID,1,1");
        send_command("OPEN,QUESSCR.AID,14,25");
        send_command("OPTION,COLOR,D=120");
        show_description();
        show_rows(questions_, 1);
        send_command("OPTION,COLOR,D=S");
        // The image has to be saved before CLOSE takes its window away, then restored onto
        // STUDY.AID before the study pane is merged.
        send_command("SAVE,14,25,24,80,TEMP.TMP");
        send_command("CLOSE");
        send_command("RESTORE,TEMP.TMP");
        send_command("MERGE,STUDYSCR.AID,3,1");
        send_command("OPTION,EFFECT,VISIBLE");
    }

    void switch_to_questions() {
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command("OPTION,COLOR,D=120");
        show_rows(study_, study_top_);
        send_command("OPTION,COLOR,D=S");
        // Two rectangles hold the study pane: rows 3-16 at full width, and rows 17-24 up to column
        // 24. The question form starts at row 14, column 25, so it is merged after both restores
        // to lie on top in rows 14-16.
        send_command("SAVE,3,1,16,80,TEMP.TMP");
        send_command("SAVE,17,1,24,24,TEMP1.TMP");
        send_command("CLOSE");
        send_command("OPEN,STUDY.AID,1,1");
        send_command("RESTORE,TEMP.TMP");
        send_command("RESTORE,TEMP1.TMP");
        send_command("MERGE,QUESSCR.AID,14,25");
        show_description();
        send_command("OPTION,EFFECT,VISIBLE");
    }

    void switch_to_study() {
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command("OPTION,COLOR,D=120");
        show_rows(questions_, question_top_);
        show_description();
        send_command("OPTION,COLOR,D=S");
        send_command("SAVE,14,25,24,80,TEMP.TMP");
        send_command("CLOSE");
        send_command("OPEN,STUDY.AID,1,1");
        send_command("RESTORE,TEMP.TMP");
        // TEMP1.TMP still holds the lower left part saved by switch_to_questions, which has to run
        // first; TEMP.TMP was overwritten just above with the question pane.
        send_command("RESTORE,TEMP1.TMP");
        send_command("MERGE,STUDYSCR.AID,3,1");
        send_command("OPTION,EFFECT,VISIBLE");
    }

    void run_question_pane() {
        switch_to_questions();
        for (;;) {
            question_top_ = pick_with_pictures(count_of(questions_), question_top_, pane_keys,
                                               questions_, reply_, pictures_, shown_picture_,
                                               false);
            if (switches_pane(reply_)) {
                switch_to_study();
                return;
            }
            act_on_reply();
            if (reply_ == "ESC") return;
        }
    }

    void act_on_reply() {
        // 0 means no picture has been shown yet, and the range check also keeps the placeholder at
        // index 0 from being used as a name.
        if (reply_ == "MAG" && shown_picture_ > 0 && shown_picture_ <= count_of(pictures_)) {
            const std::string& base = pictures_[static_cast<std::size_t>(shown_picture_)];
            show_magnified_picture(base + (tq::run().cga_display ? ".cic" : ".pic"));
        } else if (reply_ == "HLP") {
            show_help("studymat.hlp");
        }
    }

    item_list study_;
    const item_list& pictures_;
    item_list questions_{""};
    std::string description_[2];
    int study_top_ = 1;
    int question_top_ = 1;
    int shown_picture_ = 0;
    std::string reply_;
};

} // namespace

void study_material(std::string_view subject_prefix, int lesson_number) {
    open_wait_message(true);
    const item_list pictures =
        read_study_pictures(study_picture_file_name(subject_prefix, lesson_number));
    std::optional<item_list> study =
        read_study_text(study_text_file_name(subject_prefix, lesson_number));
    // Only missing study text stops the viewer. The wait message is closed on both paths before
    // anything else is drawn.
    if (!study) {
        send_command("CLOSE");
        message_box("FILE NOT FOUND",
                    "OOPS! The study material is not available for this lesson.");
        return;
    }
    for (std::size_t i = 1; i < study->size(); ++i)
        if ((*study)[i].empty()) (*study)[i] = blank_row;
    const std::optional<lesson_file_contents> lesson =
        read_lesson_file(lesson_file_name(subject_prefix, lesson_number));
    send_command("CLOSE");
    send_command("OPTION,COLOR,L=112");
    study_viewer(std::move(*study), pictures, lesson).show();
}

void show_magnified_picture(std::string_view picture) {
    if (picture.empty()) return;
    std::string name(picture);
    name.back() = 'B'; // ".pic" -> ".piB", ".cic" -> ".ciB": the magnified version
    // Checked before the first command, so a picture without a magnified version leaves the screen
    // unchanged.
    if (!files().exists(name)) return;
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,MAG_PIC.AID,1,1");
    send_command("MERGE," + name + ",1,1");
    send_command("MERGE,MAG_PICB.AID,1,2");
    send_command("OPTION,EFFECT,VISIBLE");
    std::string reply;
    // MAG closes the picture just as ESC does; after another reply, input is started again.
    while (reply != "MAG" && reply != "ESC") {
        send_command("SCREEN,INPUT");
        reply = read_reply(3);
    }
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("CLOSE");
    send_command("OPTION,EFFECT,VISIBLE");
}

} // namespace tq
