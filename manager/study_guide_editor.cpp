// The study guide editor: the study text in a window the editor draws itself, with its own
// key and mouse loop, beside the picture panel; on leaving, both files are written back
// when the supervisor says so.
#include "manager/study_guide_editor.h"

#include <climits>

#include "common/channel.h"
#include "common/course_lock.h"
#include "common/device_routines.h"
#include "common/dialogs.h"
#include "common/help_viewer.h"
#include "common/run_state.h"
#include "data/line_files.h"
#include "data/study_files.h"
#include "manager/picture_panel.h"
#include "manager/study_text.h"
#include "manager/study_window.h"
#include "platform/line_reader.h"
#include "platform/machine.h"
#include "platform/protocol.h"
#include "text/text_utils.h"

namespace tq {

namespace {

constexpr int picture_line_length = 80;

// The click areas are places of the EGA screen (cells 14 pixels high). On the CGA display
// the pointer's doubled position has cells 16 high: scaled by 14 / 16, a click lands on the
// same cell as on EGA.
int ega_y(int y) { return run().cga_display ? y * 7 / 8 : y; }
constexpr std::string_view help_topic = "studedit.hlp";

class study_guide_editor {
public:
    study_guide_editor(const std::string& text_file, const std::string& picture_file, int left,
                       int top, int width, int height, const new_lesson_maker& new_lesson)
        : text_file_(text_file), picture_file_(picture_file), text_(width, height),
          window_(left, top), new_lesson_(new_lesson) {}

    void run() {
        send_command("OPTION,VERTICAL,YES");
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command("OPEN,STUDGUID.AID");
        load();
        for (;;) {
            window_.toggle_caret(text_);
            while (edit_once()) {
            }
            if (yes_no_box("SAVE CHANGES", "Do you wish to save your latest changes?") != 'Y' ||
                save())
                break;
        }
        send_command("OPTION,EFFECT,INVISIBLE");
        send_command("CLOSE");
        send_command("OPTION,EFFECT,VISIBLE");
    }

private:
    // Both files, each read under the folder lock together with the bytes a save compares.
    void load() {
        {
            const auto lock = files().lock_folder();
            loaded_pictures_ = stored_bytes(picture_file_);
            load_pictures(picture_file_);
        }
        send_command("OPTION,EFFECT,VISIBLE");
        pointer_reset();
        pointer_show(true);
        {
            const auto lock = files().lock_folder();
            loaded_text_ = stored_bytes(text_file_);
            load_text(text_file_);
        }
        pointer_show(false);
        // Told once the lock is released: the message waits for the user.
        if (!text_rest_.empty())
            message_box("LONG STUDY TEXT",
                        "This study text has more than 160 lines. Only the first 160 can be "
                        "edited here; the lines after them are kept as they are.");
        window_.draw_all(text_);
    }

    // The other change is kept: the editor starts again on the files as they are now stored.
    void reload() {
        text_ = study_text(text_.width, text_.height);
        panel_ = picture_panel{};
        text_rest_.clear();
        picture_rest_.clear();
        for (int k = 1; k <= picture_panel_places; ++k)
            display_field("PIX," + std::to_string(k), "");
        send_command("OPTION,EFFECT,INVISIBLE");
        load();
    }
    // Places 1 to 10 from the list's first lines; lines after the tenth are kept as they are.
    void load_pictures(const std::string& name) {
        auto lines = read_lines(name, picture_line_length);
        if (!lines) return;
        for (std::size_t k = 0; k < lines->size(); ++k) {
            if (k < std::size_t(picture_panel_places)) {
                panel_.names[k] = (*lines)[k];
                display_field("PIX," + std::to_string(k + 1), (*lines)[k]);
                panel_.count = static_cast<int>(k) + 1;
            } else {
                picture_rest_.push_back((*lines)[k]);
            }
        }
    }

    // The first 160 lines into the buffer; lines after them are kept as they are (load tells
    // the supervisor that they cannot be edited here).
    void load_text(const std::string& name) {
        auto file = files().open(name, file_mode::read);
        if (!file) return;
        std::string line;
        int n = 0;
        while (n < study_buffer_lines && read_line(line, text_.width, *file))
            text_.lines[std::size_t(n++)] = line;
        text_.count = n > 0 ? n : 1;
        while (read_line(line, INT_MAX, *file)) text_rest_.push_back(line);
        file->close();
    }

    // One pass of the loop: false when the editor is left.
    bool edit_once() {
        pointer_show(true);
        int key = wait_key_or_click();
        const int x = pointer_x(), y = pointer_y();
        pointer_show(false);
        window_.toggle_caret(text_); // removes it
        const bool extended = key == protocol::dos::extended;
        if (extended) key = con().read_byte();
        const study_request request = key == 256 && !extended ? act_on_click(x, ega_y(y))
                                                               : act_on_key(text_, key, extended);
        switch (request) {
        case study_request::leave: return false;
        case study_request::help: show_help(help_topic); break;
        case study_request::panel:
            if (edit_picture_panel(panel_) == 0) return false;
            break;
        case study_request::beep: send_command("BEEP"); break;
        case study_request::none: break;
        }
        window_.draw_changes(text_);
        window_.redraw_cursor_cell(text_);
        window_.toggle_caret(text_);
        return true;
    }

    // The lines of the two files as the editor holds them.
    std::vector<std::string> text_lines() const {
        std::vector<std::string> lines(text_.lines.begin(), text_.lines.begin() + text_.count);
        lines.insert(lines.end(), text_rest_.begin(), text_rest_.end());
        return lines;
    }

    std::vector<std::string> picture_lines() const {
        std::vector<std::string> names(panel_.names.begin(), panel_.names.begin() + panel_.count);
        for (std::string& name : names) trim_spaces(name);
        if (!picture_rest_.empty()) {
            // Kept lines stay after the tenth place, where they were.
            names.resize(std::size_t(picture_panel_places));
            names.insert(names.end(), picture_rest_.begin(), picture_rest_.end());
        }
        return names;
    }

    // Writes both files, unless another program changed either since it was loaded: then the
    // supervisor decides. True when the editor is done; false to go back to editing.
    bool save() {
        for (;;) {
            if (write_unless_changed(text_file_, picture_file_, true)) return true;
            switch (changed_file_box("STUDY GUIDE CHANGED", changed_text)) {
            case 'K': reload(); return false;
            case 'O': // written over what was seen, unless it changes again
                loaded_text_ = seen_text_;
                loaded_pictures_ = seen_pictures_;
                break;
            case 'N': return save_with_new_lesson();
            default: return false;
            }
        }
    }

    bool save_with_new_lesson() {
        if (!new_lesson_) return false;
        const auto made = new_lesson_();
        if (!made) return false;
        write_unless_changed(made->text_file, made->picture_list_file, false);
        message_box("SAVED AS A NEW LESSON",
                    "Your study guide was saved with a new lesson, " + made->lesson +
                        ": a copy of the lesson you are editing, which you now edit.");
        return true;
    }

    // Under the folder lock: when `compare` finds both files as they were loaded, or without
    // comparing, writes them; false when either was changed (nothing written). A failed write
    // is told once the lock is released (and counts as done: the files stay as they were).
    bool write_unless_changed(const std::string& text_file, const std::string& picture_file,
                              bool compare) {
        std::string unwritten;
        {
            const auto lock = lock_for_change("The study guide");
            if (!lock) return true;
            seen_text_ = stored_bytes(text_file);
            seen_pictures_ = stored_bytes(picture_file);
            if (compare && (seen_text_ != loaded_text_ || seen_pictures_ != loaded_pictures_))
                return false;
            if (!write_study_lines(text_file, text_lines())) unwritten = text_file;
            if (!write_study_lines(picture_file, picture_lines()))
                unwritten += (unwritten.empty() ? "" : " and ") + picture_file;
        }
        if (!unwritten.empty())
            tell_not_saved("The study guide", "the file " + unwritten + " could not be written");
        return true;
    }

    static constexpr std::string_view changed_text =
        "Someone else saved this study guide while you were editing it. Which study guide "
        "shall be kept?";

    std::string text_file_, picture_file_;
    study_text text_;
    study_window window_;
    picture_panel panel_;
    std::vector<std::string> text_rest_;    // lines after the 160th
    std::vector<std::string> picture_rest_; // picture list lines after the tenth
    new_lesson_maker new_lesson_;
    // Each file as loaded, and as a save last found it; none: there was no file.
    std::optional<std::string> loaded_text_, loaded_pictures_, seen_text_, seen_pictures_;
};

} // namespace

int edit_study_guide(const std::string& text_file, const std::string& picture_list_file,
                     int left, int top, int width, int height, const new_lesson_maker& new_lesson) {
    study_guide_editor(text_file, picture_list_file, left, top, width, height, new_lesson).run();
    return 1;
}

} // namespace tq
