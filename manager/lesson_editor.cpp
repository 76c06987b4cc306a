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
#include "data/lesson_catalogue.h"
#include "data/lesson_file.h"
#include "data/line_files.h"
#include "manager/lesson_item_form.h"
#include "manager/study_guide_editor.h"
#include "manager/subject_files.h"
#include "platform/machine.h"
#include "text/numbers.h"
#include "text/text_utils.h"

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
        load();
        build_picture_list();
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command("OPEN,LESS_ED.AID,1,1");
        show_editor();
    }

    // The form as it opens: the first page, item 1, the picture list.
    void show_editor() {
        show_lesson_name();
        show_picture_list();
        show_lesson_item(lesson_, slot_);
        draw_item_markers(lesson_, page_);
        send_command("OPTION,EFFECT,VISIBLE");
    }

    void show_lesson_name() {
        display_field("SUB_LES", subject_name_ + ", Lesson Number " + std::to_string(number_) +
                                     " (" + file_ + ")");
    }

    item_slot& slot(int s) { return lesson_.slots[static_cast<std::size_t>(s)]; }

    // The items of the file fill slots 0, 1, 2 ... in file order, each marked to be saved. The
    // file's bytes are kept, read under the folder lock with the lesson, so that a save can
    // tell whether another program changed the file since.
    void load() {
        lesson_ = edited_lesson{};
        for (int s = 0; s < lesson_slots; ++s)
            slot(s).item.code = std::to_string(s + 1);
        std::optional<lesson_file_contents> stored;
        {
            const auto lock = files().lock_folder();
            loaded_ = stored_bytes(file_);
            stored = read_lesson_file(file_);
        }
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

    // The list as the picker left it: the same rows, so that the row the cursor comes back
    // to is the row Enter picks.
    void show_picture_list() {
        std::string display_only = "DIS";
        pick_from_list(picture_count(), picture_top_, picture_keys, pictures_, display_only);
    }

    void leave_answer_a() {
        send_command("SCREEN,RECOVER,AINP");
        std::string& answer = slot(slot_).item.answers;
        answer = read_reply();
        switch_wrong_answers(answer);
        // A click from answer A straight into the picture list reports only the field left.
        send_command("SCREEN,CURRENT");
        const std::string now_on = read_reply();
        read_reply(); // the element
        if (now_on == "vision") reply_ = "*B*";
    }

    // Picks pictures until a key leaves the list. A button's key or click (F1, F2, F10, the
    // page keys, an item number) leaves it and is acted on as from the form.
    void choose_picture() {
        for (;;) {
            std::string end;
            picture_row_ =
                pick_from_list(picture_count(), picture_top_, picture_keys, pictures_, end);
            picture_top_ = last_first_shown();
            if (end != "RET") {
                send_command("OPTION,COLOR,D=159");
                show_picture_list();
                send_command("OPTION,COLOR,D=S");
                // Back to the last field above the list that is on: the D remark, or answer A
                // while the wrong answers are off.
                const bool wrong_off = typed_answer(slot(slot_).item.answers);
                send_command(end == "TAB" ? "SCREEN,FIRST,TYPE"
                             : wrong_off  ? "SCREEN,FIRST,AINP"
                                          : "SCREEN,FIRST,DREMARK");
                if (end != "TAB" && end != "BAT" && end != "ESC") reply_ = end;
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
            edit_guide();
        else if (reply_ == "QUT" || reply_ == "ESC")
            leave();
    }

    // The study guide of the lesson. Saved as a new lesson, it takes the editor to that lesson.
    void edit_guide() {
        const int number = number_;
        edit_study_guide(study_file("TXT."), study_file("PIC."), 3, 4, 76, 12,
                         [this]() -> std::optional<new_study_guide_files> {
                             const auto lesson = move_to_new_lesson(false);
                             if (!lesson) return std::nullopt;
                             return new_study_guide_files{study_file("TXT."), study_file("PIC."),
                                                          *lesson};
                         });
        if (number_ != number) show_lesson_name();
    }

    std::string study_file(const char* kind) const {
        return prefix_ + kind + std::to_string(number_);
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

    // The lesson as the editor holds it, as the file stores it.
    lesson_file_contents contents() const {
        lesson_file_contents contents;
        contents.title = trimmed(lesson_.title);
        contents.description = trimmed(lesson_.description);
        for (const item_slot& entry : lesson_.slots) {
            if (!entry.complete) continue;
            lesson_file_item item = entry.item;
            trim_spaces(item.prompt);
            trim_spaces(item.question);
            trim_spaces(item.answers);
            // The wrong answers of a typed answer are off and greyed in the form: they are
            // not part of the item.
            const bool typed = typed_answer(item.answers);
            for (auto& wrong : item.wrong) {
                trim_spaces(wrong.answer);
                trim_spaces(wrong.remark);
                if (typed) wrong = {};
            }
            contents.items.push_back(std::move(item));
        }
        return contents;
    }

    // The lesson file and the catalogue that lists it change under one folder lock, so that
    // a catalogue rebuilt meanwhile never leaves this lesson out. A file that another program
    // changed since it was loaded is not written over without the supervisor's answer. True
    // when the editor is done (saved); false, having told the user why, to go on editing.
    bool save() {
        for (;;) {
            const auto outcome = write_unless_changed();
            if (outcome == save_outcome::written) return true;
            if (outcome == save_outcome::not_written) return false;
            switch (changed_file_box("LESSON CHANGED", changed_lesson_text)) {
            case 'K': reload(); return false;
            case 'O': loaded_ = seen_; break; // written over what was seen, unless it changes again
            case 'N': return save_as_new_lesson();
            default: return false;
            }
        }
    }

    enum class save_outcome { written, not_written, changed };

    save_outcome write_unless_changed() {
        bool written = false;
        {
            const auto lock = lock_for_change("The lesson");
            if (!lock) return save_outcome::not_written;
            seen_ = stored_bytes(file_);
            if (seen_ != loaded_) return save_outcome::changed;
            written = write_lesson_file(file_, contents());
            if (written) {
                loaded_ = stored_bytes(file_);
                lesson_rewritten(prefix_, seen_, loaded_);
            }
        }
        // Told once the lock is released: the message waits for the user.
        if (!written) tell_not_saved("The lesson", "the file " + file_ + " could not be written");
        return written ? save_outcome::written : save_outcome::not_written;
    }

    // The other change is kept: the editor starts again on the lesson as it is now stored.
    void reload() {
        load();
        slot_ = page_ = 0;
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command("CLOSE");
        send_command("OPEN,LESS_ED.AID,1,1");
        show_editor();
    }

    // Writes the lesson as a lesson of its own, under a new number, with a copy of the study
    // guide of the lesson it was loaded from; the editor then holds that lesson. True when it
    // was written.
    bool save_as_new_lesson() {
        const int old_number = number_;
        if (!move_to_new_lesson(true)) return false;
        show_lesson_name();
        message_box("SAVED AS A NEW LESSON",
                    "Your lesson was saved as lesson " + std::to_string(number_) + ". Lesson " +
                        std::to_string(old_number) + " keeps the other change.");
        return true;
    }

    // Writes the lesson as it is now held under a new number of the subject (with a copy of
    // the study guide of the lesson held until now, when asked) and makes that the edited
    // lesson (the caller shows its name once the editor's form is on top). The new lesson's
    // name for the user, or nullopt having told the user why it was not written.
    std::optional<std::string> move_to_new_lesson(bool with_study_guide) {
        std::optional<int> number;
        std::string problem;
        bool guide_copied = true;
        {
            const auto lock = lock_for_change("The new lesson");
            if (!lock) return std::nullopt;
            number = new_lesson_number(prefix_);
            const std::string file = number ? prefix_ + "LES." + std::to_string(*number) : std::string();
            if (!number) {
                problem = "no lesson number is left above the highest one";
            } else if (!write_lesson_file(file, contents())) {
                problem = "the file " + file + " could not be written";
            } else {
                if (with_study_guide) guide_copied = copy_study_guide(number_, *number);
                file_ = file;
                number_ = *number;
                loaded_ = stored_bytes(file_);
                delete_lesson_catalogue(prefix_);
            }
        }
        if (!problem.empty()) {
            tell_not_saved("The new lesson", problem);
            return std::nullopt;
        }
        if (!guide_copied)
            tell_not_saved("The study guide of the new lesson", "it could not be copied");
        return "lesson " + std::to_string(number_) + " of " + subject_name_;
    }

    // The study text and picture list of lesson `from` as those of lesson `to` (a file the
    // first lesson lacks is not left for the second either).
    bool copy_study_guide(int from, int to) {
        bool copied = true;
        for (const char* kind : {"TXT.", "PIC."}) {
            const std::string target = prefix_ + kind + std::to_string(to);
            if (const auto bytes = stored_bytes(prefix_ + kind + std::to_string(from)))
                copied = files().replace(target, *bytes) && copied;
            else
                files().remove(target);
        }
        return copied;
    }

    static constexpr std::string_view changed_lesson_text =
        "Someone else saved this lesson while you were editing it. Which lesson shall be "
        "kept?";

    std::string file_, subject_name_, prefix_;
    int number_;
    std::optional<std::string> loaded_; // the lesson file as loaded or last saved; none: no file
    std::optional<std::string> seen_;   // the file as a save last found it
    edited_lesson lesson_;
    item_list pictures_;
    int slot_ = 0;        // the current slot, always on the current page
    int page_ = 0;        // first slot of the page shown in the item index panel
    int picture_row_ = 1; // the row of the picture list last chosen
    int picture_top_ = 1; // the row the picture list last showed first
    std::string reply_;
};

} // namespace

void edit_lesson(const std::string& lesson_file, const std::string& subject_name,
                 const std::string& prefix, int lesson_number) {
    lesson_editor(lesson_file, subject_name, prefix, lesson_number).edit();
}

} // namespace tq
