// The list picker: shows items in the "vision" rows of the top window and does all the
// scrolling itself (arrows, page keys, Home, End, scroll arrows, the thumb on the track "ASC");
// the screen manager only ends input on those keys. list_screen is a whole screen around it.
#include "common/list_picker.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "common/channel.h"
#include "common/help_viewer.h"
#include "common/run_state.h"
#include "common/type_ahead.h"
#include "platform/machine.h"
#include "text/numbers.h"

namespace tq {

namespace {

constexpr std::string_view picker_keys =
    "EXIT,ESC=A,FK0=V,RET=V,PGU=A,PGD=A,HOM=A,END=A,UPA=A,DNA=A";
constexpr char track_cell = '\xB0'; // an empty cell of the scroll track
constexpr char thumb_cell = '\x12'; // the thumb
constexpr char continuation_dot = '\xFA';

std::string ask(std::string_view command) {
    send_command(command);
    return read_reply();
}

int ask_number(std::string_view command) { return decimal_value(ask(command)); }

// "%2d": the number right-aligned in two characters.
std::string two_digits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d", n);
    return text;
}

bool is_picker_key(std::string_view reply) {
    for (std::string_view key : {"ASC", "PGU", "PGD", "*D*", "*U*", "DNA", "UPA", "HOM", "END"})
        if (reply == key) return true;
    return false;
}

// The state of one picker run. Every call of a picker sets all of it up again from the form,
// so nothing carries over from one list to the next.
class picker {
public:
    picker(int count, const item_list& items, list_typing typing = list_typing::off)
        : count_(std::max(count, 0)), items_(items), typing_(typing == list_typing::jumps) {}

    // Reads the sizes of the form's list fields and shows the page that begins at first_row.
    void start(int first_row) {
        markers_ = ask_number("SCREEN,XVAR,top") != 0;
        track_cells_ = ask_number("SCREEN,XVAR,ASC");
        rows_ = ask_number("SCREEN,XVAR,vision");
        row_ = rows_;
        top_ = (first_row < 1 || first_row > count_) ? 1 : first_row;
        show_page();
    }

    // Takes input until a reply that is not one of the picker's own keys. after_reply runs
    // once each reply has been handled, the last one included.
    void run(std::string_view key_suffix, const std::function<void()>& after_reply) {
        send_command(std::string(picker_keys) + std::string(key_suffix) +
                     std::string(typing_ ? type_ahead_key_actions() : ""));
        thumb_drawn_ = 2;
        previous_.clear();
        if (markers_) {
            top_marked_ = bottom_marked_ = false;
            top_text_ = ask("SCREEN,RECOVER,top");
            bottom_text_ = ask("SCREEN,RECOVER,bottom");
            continuation_.assign(bottom_text_.size() + 1, continuation_dot);
        }
        for (;;) {
            if (markers_) update_markers();
            if (track_cells_ != 0) update_thumb();
            send_command("SCREEN,FIRST,vision");
            send_command("SCREEN,INPUT/RC");
            reply_ = read_reply(3);
            previous_ = reply_;
            const bool typed = typing_ && is_type_ahead_key(reply_);
            if (!is_picker_key(reply_) && !typed) break;
            if (typed) {
                jump_to_typed();
            } else {
                typed_.clear();
                if (reply_ == "ASC")
                    jump_to_click();
                else
                    move();
            }
            after_reply();
        }
        after_reply();
    }

    // Hands back the ending reply and the item under the cursor. When the cursor rests on an
    // empty row past the end of the list, that is the last item; an empty list gives 0.
    int finish(std::string& reply) {
        reply = reply_;
        read_row();
        return count_ == 0 ? 0 : std::clamp(top_ + row_ - 1, 1, count_);
    }

    int first_shown() const { return top_; }
    // The item of the current row as last read or moved; beyond count on an empty row.
    int current_item() const { return top_ + row_ - 1; }
    int count() const { return count_; }

    std::string_view item(int j) const {
        if (j < 1 || j > count_ || j >= static_cast<int>(items_.size())) return {};
        return items_[j];
    }

private:
    void show_row(int r) {
        send_command("DISPLAY,vision," + std::to_string(r) + "=" + std::string(item(top_ + r - 1)));
    }

    void show_page() {
        for (int r = 1; r <= rows_; ++r) show_row(r);
    }

    void put_cursor(int r) { send_command("DISPLAY,vision=" + std::to_string(r)); }
    void read_row() { row_ = ask_number("SCREEN,RECOVER,vision"); }
    static void beep() { send_command("BEEP"); }

    // "top" shows dots while items are hidden above, "bottom" while items are hidden below.
    void update_markers() {
        if (top_ == 1 && top_marked_) {
            display_field("top", top_text_);
            top_marked_ = false;
        } else if (top_ > 1 && !top_marked_) {
            display_field("top", continuation_);
            top_marked_ = true;
        }
        bool more_below = top_ + rows_ - 1 < count_;
        if (more_below && !bottom_marked_) {
            display_field("bottom", continuation_);
            bottom_marked_ = true;
        } else if (!more_below && bottom_marked_) {
            display_field("bottom", bottom_text_);
            bottom_marked_ = false;
        }
    }

    // The track cell that stands for the first shown item.
    int thumb_position() const {
        const int last = track_cells_;
        if (count_ == rows_) return top_ == count_ ? last : 1;
        if (top_ == count_ - rows_ + 1) return last;
        const int span = count_ - rows_;
        if (span < 0) return 1; // a list shorter than the window never leaves its top
        // (T - 1) * (L - 1) / span + 1, rounded to the nearest cell, halves down.
        const int scaled = (top_ - 1) * (last - 1);
        int cell = scaled / span + 1;
        if (2 * (scaled % span) > span) ++cell;
        return cell;
    }

    void update_thumb() {
        int cell = previous_ == "ASC" ? thumb_clicked_ : std::min(thumb_position(), track_cells_);
        if (cell == thumb_drawn_) return;
        send_command("DISPLAY,ASC," + two_digits(thumb_drawn_) + "=" + track_cell);
        send_command("DISPLAY,ASC," + two_digits(cell) + "=" + thumb_cell);
        send_command("DISPLAY,ASC=" + two_digits(cell));
        thumb_drawn_ = cell;
    }

    // A click on the track: the page at that share of the list; the last cell is the last page.
    void jump_to_click() {
        send_command("SCREEN,CURRENT");
        read_reply(); // the field; only the element number matters
        const int cell = std::max(1, std::min(decimal_value(read_reply()), track_cells_));
        thumb_clicked_ = cell;
        const bool last_cell = cell >= track_cells_;
        top_ = last_cell ? count_ - rows_ + 1
                         : (count_ - rows_) * (cell - 1) / (track_cells_ - 1) + 1;
        if (top_ < 1) top_ = 1;
        show_page();
        put_cursor(last_cell ? rows_ : 1);
    }

    // A type-ahead key: the cursor goes to the item it leads to, on the page shown when that
    // item is on it, else on a page that begins with it (the last page at the end).
    void jump_to_typed() {
        read_row();
        const int item = typed_.key(reply_[0], current_item(), items_, count_);
        if (item == 0) {
            beep();
            return;
        }
        if (item < top_ || item > top_ + rows_ - 1) {
            top_ = std::max(1, std::min(item, count_ - rows_ + 1));
            show_page();
        }
        row_ = item - top_ + 1;
        put_cursor(row_);
    }

    // The movement steps, tried in this order on the reply the steps before left, so that an
    // arrow past the first or last row scrolls in the same turn.
    void move() {
        if (reply_ == "DNA") {
            read_row();
            if (row_ == rows_) {
                reply_ = "*D*";
            } else {
                put_cursor(++row_);
            }
        }
        if (reply_ == "UPA") {
            read_row();
            if (row_ != 1) put_cursor(--row_);
            if (row_ == 1) reply_ = "*U*";
        }
        if (reply_ == "PGU") {
            read_row();
            if (row_ != 1) {
                put_cursor(1);
            } else if (top_ == 1) {
                beep();
            } else {
                top_ = std::max(1, top_ - rows_);
                show_page();
            }
        }
        if (reply_ == "PGD") {
            read_row();
            if (row_ != rows_) {
                put_cursor(rows_);
            } else if (top_ >= count_) {
                beep();
            } else {
                top_ = std::min(count_, top_ + rows_);
                show_page();
            }
        }
        if (reply_ == "*D*") {
            if (top_ > count_ - rows_) {
                beep();
            } else {
                ++top_;
                send_command("SCROLL,UP,vision,1");
                show_row(rows_);
            }
        }
        if (reply_ == "*U*") {
            if (top_ <= 1) {
                beep();
            } else {
                --top_;
                send_command("SCROLL,DOWN,vision,1");
                show_row(1);
            }
        }
        if (reply_ == "END") {
            top_ = std::max(1, count_ - rows_ + 1);
            show_page();
            put_cursor(rows_);
        }
        if (reply_ == "HOM") {
            top_ = 1;
            show_page();
            put_cursor(1);
        }
    }

    const int count_;
    const item_list& items_;
    int top_ = 1;  // T: the item in row 1
    int rows_ = 0; // R
    int row_ = 0;  // the current row as last read or moved
    bool markers_ = false, top_marked_ = false, bottom_marked_ = false;
    std::string top_text_, bottom_text_, continuation_;
    int track_cells_ = 0; // L; 0 without a track
    int thumb_drawn_ = 2;
    int thumb_clicked_ = 1;
    std::string reply_, previous_;
    const bool typing_;
    type_ahead typed_;
};

// The number that begins the text of the last bracket pair: "see [12] and [3]" gives 3.
int picture_mark(std::string_view item) {
    std::size_t open = item.rfind('[');
    return open == std::string_view::npos ? 0 : decimal_value(item.substr(open + 1));
}

void merge_marked_picture(const picker& list, const std::vector<std::string>& picture_names,
                          int& shown_picture) {
    const int index = list.current_item();
    if (index < 1 || index > list.count()) return;
    const int number = picture_mark(list.item(index));
    if (number < 1 || number > 10 || number >= static_cast<int>(picture_names.size())) return;
    const std::string file = picture_names[number] + (run().cga_display ? ".CIC" : ".PIC");
    if (!files().exists(file)) return;
    send_command("MERGE," + file + ",18,2");
    shown_picture = number;
}

int last_picked = 0;
int last_top = 1;

} // namespace

int pick_from_list(int count, int first_row, std::string_view key_suffix, const item_list& items,
                   std::string& reply, list_typing typing) {
    picker list(count, items, typing);
    list.start(first_row);
    if (reply == "DIS") return -1;
    list.run(key_suffix, [] {});
    const int picked = list.finish(reply);
    last_top = list.first_shown();
    return picked;
}

int pick_with_pictures(int count, int first_row, std::string_view key_suffix,
                       const item_list& items, std::string& reply,
                       const std::vector<std::string>& picture_names, int& shown_picture,
                       bool display_only) {
    picker list(count, items);
    list.start(first_row);
    if (display_only) return -1;
    list.run(key_suffix, [&] { merge_marked_picture(list, picture_names, shown_picture); });
    list.finish(reply);
    return list.first_shown();
}

int list_screen(std::string& result, const item_list& items, int count,
                std::string_view title_form, int button_set, std::string_view help_topic,
                list_typing typing) {
    send_command("OPTION,EFFECT,INVISIBLE");
    send_command("OPEN,MAINSCR.AID,1,1");
    if (run().cga_display) send_command("MERGE,LOGO.IMG,3,1");
    send_command("MERGE,SCR_TIT.AID,3,42");
    send_command("MERGE," + std::string(title_form) + ",3,42");
    send_command(typing == list_typing::jumps
                     ? std::string("MERGE,BUTT1T.AID,20,50")
                     : "MERGE,BUTT" + std::to_string(button_set) + ".AID,20,50");
    send_command("OPTION,EFFECT,VISIBLE");
    for (;;) {
        std::string reply;
        last_picked = pick_from_list(count, 1, list_keys, items, reply, typing);
        if (reply == "BAK" || reply == "ESC") {
            send_command("CLOSE");
            return 0;
        }
        if (reply == "HLP") {
            show_help(help_topic);
        } else if (reply == "RET") {
            result = (last_picked >= 1 && last_picked < static_cast<int>(items.size()))
                         ? items[last_picked]
                         : std::string();
            send_command("CLOSE");
            return 1;
        }
    }
}

int last_picked_index() { return last_picked; }

int last_first_shown() { return last_top; }

} // namespace tq
