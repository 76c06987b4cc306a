// show_right_feedback and show_wrong_feedback: the picture, sound and icon of a practice try.
#include <string>

#include "common/channel.h"
#include "common/device_routines.h"
#include "common/run_state.h"
#include "learn/lesson_screen.h"
#include "learn/question_screen.h"
#include "platform/machine.h"
#include "text/text_utils.h"

namespace tq {

namespace {

// Shows the outcome of one practice try and returns the item's new state. Both functions find the
// icon's place, play a sweep if sound is on, cover the old picture and merge a new one drawn at
// random. Score and finished count belong to the caller and change through references.
constexpr int remark_width = 17;
constexpr int remark_lines = 3;

// One of the pictures "%d<suffix>" numbered 1 to count, drawn at random, merged at a place.
void merge_one_of(int count, std::string_view suffix, std::string_view place) {
    // Multiplying first keeps the integer division from losing the draw: with count 5, a draw of
    // 16384 gives 81920 / 32768 = 2, so picture 3. Draws must stay below 32768.
    const int number = count * rng().next() / 32768 + 1;
    send_command("MERGE," + std::to_string(number) + std::string(suffix) + "," +
                 std::string(place));
}

void clear_feedback_area() { send_command("MERGE,COVER.IMG,7,58"); }

} // namespace

item_state show_right_feedback(int tries, int position, int& score, int& finished) {
    const std::string place = icon_place(position + 1);
    if (run().sound_switch) rising_sweep(position);
    clear_feedback_area();
    ++finished;
    // From the third try on, a right answer finishes the item without adding to the score.
    if (tries >= 3) {
        merge_one_of(3, "3RIGHT.IMG", "7,58");
        merge_icon(item_state::late_or_wrong, place);
        return item_state::late_or_wrong;
    }
    merge_one_of(5, "12RIGHT.IMG", "7,58");
    const item_state state =
        tries == 2 ? item_state::right_second_try : item_state::right_first_try;
    merge_icon(state, place);
    score += state == item_state::right_first_try ? 10 : 5;
    return state;
}

item_state show_wrong_feedback(std::string_view remark, int tries, int position, int& finished,
                               int choices) {
    const std::string place = icon_place(position + 1);
    if (run().sound_switch) falling_sweep(position);
    clear_feedback_area();
    if (!remark.empty()) {
        merge_one_of(2, "WFEED.IMG", "8,58");
        const auto lines = wrap_text(remark, remark_width);
        for (std::size_t i = 0; i < lines.size() && i < remark_lines; ++i)
            display_field("FEEDBACK" + std::to_string(i + 1), lines[i]);
    } else if (tries < 3) {
        merge_one_of(5, "12WRONG.IMG", "7,58");
    } else {
        merge_one_of(2, "3WRONG.IMG", "7,58");
    }
    // With four choices, two wrong tries leave the item open and the third closes it; with two
    // choices, the first one does.
    if (tries < choices - 1) return item_state::open;
    merge_icon(item_state::late_or_wrong, place);
    ++finished;
    return item_state::late_or_wrong;
}

} // namespace tq
