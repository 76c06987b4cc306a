// The message boxes: yes/no, yes/no/cancel, message with OK, yes/no with a picture, and the
// question about a file that another program changed.
// Each opens its window over the caller's screen, waits for one of its buttons and closes.
#include "common/dialogs.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "common/channel.h"
#include "common/run_state.h"
#include "text/text_utils.h"

namespace tq {

namespace {

bool on_ega() { return !run().cga_display; }

std::string place(std::string_view verb, std::string_view file, int row, int column) {
    return std::string(verb) + "," + std::string(file) + "," + std::to_string(row) + "," +
           std::to_string(column);
}

// Opens the box window with its background picture (not on CGA) and fills the title.
void open_box(std::string_view form, std::string_view background, int row, int column,
              std::string_view title) {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command(place("OPEN", form, row, column));
    if (!background.empty() && on_ega()) send_command(place("MERGE", background, row, column));
    display_field("TITLE", title);
}

void show_message(std::string_view message) {
    const auto lines = wrap_text(message, message_width);
    for (std::size_t i = 0; i < lines.size(); ++i)
        send_command("DISPLAY,MESSAGE," + std::to_string(i + 1) + "=" + lines[i]);
}

// A box with the decoration picture "DESP.IMG" (not on CGA) and the message.
void show_box(std::string_view form, std::string_view background, int row, int column,
              std::string_view title, std::string_view message) {
    open_box(form, background, row, column, title);
    if (on_ega()) send_command(place("MERGE", "DESP.IMG", row, column));
    send_command("OPTION,EFFECT,VISIBLE");
    show_message(message);
}

// Takes input until a reply that has an answer, closes the box and returns that answer.
char answer_of(std::initializer_list<std::pair<std::string_view, char>> answers) {
    for (;;) {
        send_command("SCREEN,INPUT");
        const std::string reply = read_reply(3);
        for (const auto& [name, answer] : answers) {
            if (reply == name) {
                send_command("CLOSE");
                return answer;
            }
        }
    }
}

} // namespace

char yes_no_box(std::string_view title, std::string_view message) {
    show_box("MESS_WIN.AID", "MESS_WIN.IMG", 10, 20, title, message);
    return answer_of({{"YES", 'Y'}, {"NO8", 'N'}, {"ESC", 'N'}});
}

char yes_no_cancel_box(std::string_view title, std::string_view message) {
    show_box("YNC.AID", "YNC.IMG", 7, 20, title, message);
    return answer_of({{"YES", 'Y'}, {"NO8", 'N'}, {"CAN", 'C'}, {"ESC", 'C'}});
}

void message_box(std::string_view title, std::string_view message) {
    show_box("MESSAGE.AID", "", 10, 20, title, message);
    answer_of({{"AOK", 'Y'}});
}

char picture_yes_no_box(std::string_view title, std::string_view message,
                        std::string_view picture) {
    open_box("MESSPICT.AID", "", 5, 20, title);
    send_command(place("MERGE", picture, 10, 30));
    show_message(message);
    send_command("OPTION,EFFECT,VISIBLE");
    return answer_of({{"YES", 'Y'}, {"NO8", 'N'}, {"ESC", 'N'}});
}

char changed_file_box(std::string_view title, std::string_view message) {
    show_box("CHANGED.AID", "CHANGED.IMG", 5, 16, title, message);
    return answer_of({{"KEE", 'K'}, {"OVR", 'O'}, {"NEW", 'N'}, {"ESC", 'C'}});
}

} // namespace tq
