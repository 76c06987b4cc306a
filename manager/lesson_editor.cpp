// The lesson editor: loads a lesson file into 30 item slots, lets the supervisor edit them in
// the item form page by page, choose each item's picture, open the study guide, and on
// leaving checks the lesson and offers to save it.
#include "manager/lesson_editor.h"

#include "common/channel.h"
#include "common/course_lock.h"
#include "common/dialogs.h"
#include "common/help_viewer.h"
#include "common/list_picker.h"
#include "common/run_state.h"
#include "common/text_utils.h"
#include "data/lesson_catalogue.h"
#include "data/lesson_file.h"
#include "data/numbers.h"
#include "manager/lesson_item_form.h"
#include "manager/study_guide_editor.h"
#include "platform/machine.h"

namespace tq {

namespace {

constexpr std::string_view picture_keys = ",UPA=P,DNA=N,TAB=A,BAT=A,ESC=A";
constexpr std::string_view no_picture = "NO PICTURE";
constexpr std::size_t picture_rows = 300;
constexpr int items_wanted = 10; // test items and practice items a finished lesson has
constexpr int last_page = lesson_slots - items_per_page;

// Has the item a question and a correct answer?
bool counts(const lesson_file_item& item) {
    return !trimmed(item.question).empty() && !trimmed(item.answers).empty();
}

// The panel of item buttons of the page that begins at page_start.
std::string page_panel(int page_start) {
    return "MERGE," + std::to_string(page_start + 1) + "TO" +
           std::to_string(page_start + items_per_page) + ".AID,10,66";
}

class lesson_editor {
  public:
    lesson_editor(const std::string& lesson_file, const std::string& subject_name,
                  const std::string& prefix, int lesson_number)
        : file_(lesson_file), subject_name_(subject_name), prefix_(prefix), number_(lesson_number) {
    }

    void edit() {
        start();
        do {
            send_command("EXIT,RET=N,ESC=A,UPA=P,DNA=N,TAB=N,BAT=P");
            send_command("SCREEN,INPUT/CONTROL");
            reply_ = read_reply(3);
            if (reply_ == "*A*") leave_answer_a();
            if (reply_ == "*B*") choose_picture();
            read_back_item(lesson_, slot_, page_);
            act_on_reply();
        } while (reply_ != "ESC");
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command("CLOSE");
        send_command("OPTION,EFFECT,VISIBLE");
    }

  private:
    void start() {
        for (int s = 0; s < lesson_slots; ++s)
            slot(s).item.code = std::to_string(s + 1);
        load();
        build_picture_list();
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command("OPEN,LESS_ED.AID,1,1");
        display_field("SUB_LES", subject_name_ + ", Lesson Number " + std::to_string(number_) +
                                     " (" + file_ + ")");
        show_picture_list();
        show_lesson_item(lesson_, slot_);
        draw_item_markers(lesson_, page_);
        send_command("OPTION,EFFECT,VISIBLE");
    }

    item_slot& slot(int s) { return lesson_.slots[static_cast<std::size_t>(s)]; }

    // The items of the file fill slots 0, 1, 2 ... in file order, each marked to be saved.
    void load() {
        const auto stored = read_lesson_file(file_);
        if (!stored) return;
        lesson_.title = stored->title;
        lesson_.description = stored->description;
        const std::string extension = run().cga_display ? ".cic" : ".pic";
        for (std::size_t i = 0; i < stored->items.size() && i < lesson_.slots.size(); ++i) {
            item_slot& entry = lesson_.slots[i];
            entry.item = stored->items[i];
            for (auto& wrong : entry.item.wrong)
                if (wrong.remark.empty()) wrong.remark = " ";
            const std::string base = entry.item.picture.substr(0, entry.item.picture.find('.'));
            entry.item.picture = base.empty() ? std::string() : base + extension;
            entry.complete = true;
        }
    }

    void build_picture_list() {
        pictures_ = {"", std::string(no_picture)};
        for (const std::string& name : files().find(run().cga_display ? "*.cic" : "*.pic")) {
            if (pictures_.size() > picture_rows) break;
            pictures_.push_back(name);
        }
    }

    int picture_count() const { return static_cast<int>(pictures_.size()) - 1; }

    void show_picture_list() {
        std::string display_only = "DIS";
        pick_from_list(picture_count(), picture_row_, picture_keys, pictures_, display_only);
    }

    void leave_answer_a() {
        send_command("SCREEN,RECOVER,AINP");
        switch_wrong_answers(read_reply());
        // A click from answer A straight into the picture list reports only the field left.
        send_command("SCREEN,CURRENT");
        const std::string now_on = read_reply();
        read_reply(); // the element
        if (now_on == "vision") reply_ = "*B*";
    }

    void choose_picture() {
        for (;;) {
            std::string end;
            picture_row_ =
                pick_from_list(picture_count(), picture_row_, picture_keys, pictures_, end);
            if (end != "RET") {
                send_command("OPTION,COLOR,D=159");
                show_picture_list();
                send_command("OPTION,COLOR,D=S");
                send_command(end == "TAB" ? "SCREEN,FIRST,TYPE" : "SCREEN,FIRST,DREMARK");
                return;
            }
            std::string& picture = slot(slot_).item.picture;
            picture = trimmed(pictures_[static_cast<std::size_t>(picture_row_)]);
            send_command("MERGE,PIC_BOX.IMG,17,2");
            if (picture != no_picture)
                send_command("MERGE," + picture + ",18,3");
            else
                picture.clear();
        }
    }

    void act_on_reply() {
        const int button = decimal_value(reply_);
        if (button >= 1 && button <= items_per_page)
            go_to_item(page_ + button - 1);
        else if (reply_ == "GRT" && page_ < last_page)
            turn_page(page_ + items_per_page);
        else if (reply_ == "LES" && page_ > 0)
            turn_page(page_ - items_per_page);
        else if (reply_ == "HLP")
            show_help("creatmod.hlp");
        else if (reply_ == "STD")
            edit_study_guide(prefix_ + "TXT." + std::to_string(number_),
                             prefix_ + "PIC." + std::to_string(number_), 3, 4, 76, 12);
        else if (reply_ == "QUT" || reply_ == "ESC")
            leave();
    }

    void go_to_item(int s) {
        if (s == slot_) return;
        slot_ = s;
        show_lesson_item(lesson_, slot_);
        send_command("SCREEN,FIRST,ITEMPRMPT");
    }

    void turn_page(int page_start) {
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command(page_panel(page_start));
        page_ = slot_ = page_start;
        show_lesson_item(lesson_, slot_);
        draw_item_markers(lesson_, page_);
        send_command("OPTION,EFFECT,VISIBLE");
        send_command("SCREEN,FIRST,ITEMPRMPT");
    }

    // Asks whether to save; the reply becomes "ESC" to end the editor or "" to go on.
    void leave() {
        trim_spaces(lesson_.title);
        int practice = 0, test = 0, both = 0;
        for (const item_slot& entry : lesson_.slots) {
            if (!counts(entry.item)) continue;
            const char type = type_letter(entry.item.code);
            practice += type == 'P';
            test += type == 'T';
            both += type == 'B';
        }
        const bool enough_test = test + both >= items_wanted;
        const bool enough_practice = practice + both >= items_wanted;
        const bool finished = enough_test && enough_practice && !lesson_.title.empty();
        std::string message = "You have completed all items.";
        if (!finished) {
            message = "You have NOT completed all items. ";
            if (!enough_test) message += "Not enough TEST questions. ";
            if (!enough_practice) message += "Not enough PRACTICE questions. ";
            if (lesson_.title.empty()) message += "Needs a Title.";
        }
        switch (yes_no_cancel_box(finished ? "SAVE LESSON" : "NOT FINISHED", message)) {
        case 'Y':
            // A save that fails keeps the lesson open, so that nothing typed is lost.
            reply_ = save() ? "ESC" : "";
            break;
        case 'N':
            reply_ = "ESC";
            break;
        default:
            reply_.clear();
            break;
        }
    }

    // The lesson file and the catalogue that lists it change under one folder lock, so that
    // a catalogue rebuilt meanwhile never leaves this lesson out. False, having told the
    // user why, when it was not saved.
    bool save() {
        lesson_file_contents contents;
        contents.title = trimmed(lesson_.title);
        contents.description = trimmed(lesson_.description);
        for (const item_slot& entry : lesson_.slots) {
            if (!entry.complete) continue;
            lesson_file_item item = entry.item;
            trim_spaces(item.prompt);
            trim_spaces(item.question);
            trim_spaces(item.answers);
            for (auto& wrong : item.wrong) {
                trim_spaces(wrong.answer);
                trim_spaces(wrong.remark);
            }
            contents.items.push_back(std::move(item));
        }
        bool written = false;
        {
            const auto lock = lock_for_change("The lesson");
            if (!lock) return false;
            written = write_lesson_file(file_, contents);
            if (written) delete_lesson_catalogue(prefix_);
        }
        // Told once the lock is released: the message waits for the user.
        if (!written) tell_not_saved("The lesson", "the file " + file_ + " could not be written");
        return written;
    }

    std::string file_, subject_name_, prefix_;
    int number_;
    edited_lesson lesson_;
    item_list pictures_;
    int slot_ = 0;        // the current slot, always on the current page
    int page_ = 0;        // first slot of the page shown in the item index panel
    int picture_row_ = 1; // the row of the picture list last chosen
    std::string reply_;
};

} // namespace

void edit_lesson(const std::string& lesson_file, const std::string& subject_name,
                 const std::string& prefix, int lesson_number) {
    lesson_editor(lesson_file, subject_name, prefix, lesson_number).edit();
}

} // namespace tq
