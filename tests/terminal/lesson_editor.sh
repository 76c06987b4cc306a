#!/usr/bin/env bash
# The lesson editor in a terminal: tqman on its own, the first World Geography lesson; PgDn
# and PgUp turn the pages of items, a click on an item button shows that item, typed text
# goes into the field, F1 opens the help, F10 leaves and Yes saves the change.
source "$(dirname "$0")/tmux_driver.sh"

open_lesson_editor
wait_for "ITEM 1  of 30"
wait_for "How many continents are there on Earth?"
t send-keys PageDown
wait_for "ITEM 11 of 30"
wait_for "11 to 20"
t send-keys PageUp
wait_for "ITEM 1  of 30"
# item 8: the second button of the fourth row of the panel (row 20, column 73)
press 20 74
release 20 74
wait_for "ITEM 8  of 30"
wait_for "Which continent is also a single country?"
# the cursor is on the prompt: End, then typed text goes after it
t send-keys End
t send-keys -l " Think."
wait_for "Choose the best answer. Think."
t send-keys F1
wait_for "THE LESSON EDITOR"
t send-keys Escape
wait_gone "THE LESSON EDITOR"
t send-keys F10
wait_for "SAVE LESSON"
t send-keys y
wait_for "Lessons of the subject:"
grep -q "Choose the best answer. Think." "$course/GEOles.1" || fail "the change was not saved"
t send-keys Escape
wait_ended
[ "$status" = 0 ] || fail "tqman ended with status $status"
expect_terminal_usable
