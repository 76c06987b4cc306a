// Type-ahead: which item each typed key leads to (a table of key sequences), and which
// replies count as type-ahead keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/type_ahead.h"

namespace tq {
namespace {

const item_list names = {"",           "SUPERVISOR",   "Adams, Kim",  "Baker, Ann",
                         "Brown, Tom", "Bryant, Lee",  "O'Brien, Pat", "Smith, Anna",
                         "Smith, John", "Smythe, Al",  "3D Club"};

struct typing_case {
    std::string keys;
    std::vector<int> items; // the item after each key; 0: nothing begins with it
};

TEST(type_ahead, each_key_leads_to_the_first_item_that_begins_with_what_was_typed) {
    const std::vector<typing_case> cases = {
        {"b", {3}},
        {"br", {3, 4}},
        {"bry", {3, 4, 5}},
        {"BrY", {3, 4, 5}},                  // a-z case ignored, in the keys and the items
        {"bb", {3, 4}},                      // the same letter again: the next B
        {"bbbb", {3, 4, 5, 3}},              // past the last B round to the first
        {"s", {1}},                          // SUPERVISOR is an item too
        {"ss", {1, 7}},
        {"sssss", {1, 7, 8, 9, 1}},
        {"smithj", {1, 7, 7, 7, 7, 8}},      // the comma and the space are passed over
        {"smy", {1, 7, 9}},
        {"ob", {6, 6}},                      // so is the apostrophe
        {"bas", {3, 3, 1}},                  // nothing begins "bas": "s" alone starts again
        {"bzb", {3, 0, 3}},                  // nothing begins with "z": typing starts afresh
        {"3", {10}},
        {"3d", {10, 10}},
        {"x", {0}},
        {"kim", {0, 0, 0}},                  // only the beginning of an item counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("keys \"" + c.keys + "\"");
        type_ahead typing;
        int current = 1;
        std::vector<int> got;
        for (char key : c.keys) {
            const int item = typing.key(key, current, names, static_cast<int>(names.size()) - 1);
            got.push_back(item);
            if (item != 0) current = item;
        }
        EXPECT_EQ(got, c.items);
    }
}

TEST(type_ahead, the_same_letter_again_goes_on_from_the_current_item) {
    type_ahead typing;
    EXPECT_EQ(typing.key('s', 8, names, 10), 1) << "the first press goes to the first S";
    EXPECT_EQ(typing.key('s', 8, names, 10), 9) << "the second goes on after the cursor";
    typing.clear();
    EXPECT_EQ(typing.key('b', 5, names, 10), 3) << "cleared, typing begins again";
}

TEST(type_ahead, only_the_first_count_items_are_searched) {
    type_ahead typing;
    EXPECT_EQ(typing.key('3', 1, names, 9), 0);
    EXPECT_EQ(typing.key('a', 1, item_list{""}, 0), 0) << "an empty list";
    EXPECT_EQ(typing.key('a', 1, names, 40), 2) << "a count past the items";
}

TEST(type_ahead, letters_and_digits_are_its_keys) {
    for (const char* key : {"a", "Z", "m", "0", "9"}) EXPECT_TRUE(is_type_ahead_key(key)) << key;
    for (const char* key : {"", " ", ",", "'", "RET", "ab", "\x81"})
        EXPECT_FALSE(is_type_ahead_key(key)) << key;
    const std::string actions(type_ahead_key_actions());
    EXPECT_EQ(actions.substr(0, 8), ",0=A,1=A");
    EXPECT_NE(actions.find(",Z=A,a=A,"), std::string::npos);
    EXPECT_EQ(actions.size(), 62u * 4);
}

} // namespace
} // namespace tq
