#!/usr/bin/env bash
# The terminal's cursor is the text cursor of the field being edited: it stands in the
# field, moves as the user types, and is hidden where nothing is edited.
source "$(dirname "$0")/tmux_driver.sh"
program="$(cd "$(dirname "$0")" && pwd)/programs/edit_field.sh"

cursor_at() { [ "$(t display -p '#{cursor_flag} #{cursor_y} #{cursor_x}')" = "1 $1 $2" ]; }

start_pane 80 25 "$bin_dir/tqscreen" --program "$program"
wait_for "Name:"
# The field begins at row 2, column 8 of the form at row 5, column 10: screen row 6,
# column 17, which tmux counts from 0.
eventually "the cursor is not at the start of the field" cursor_at 5 16
t send-keys -l "abc"
wait_for "Name: abc"
eventually "the cursor did not follow the typing" cursor_at 5 19
t send-keys Left
eventually "the cursor did not move left" cursor_at 5 18
t send-keys Escape
wait_ended
[ "$(cat "$course/typed")" = abc ] || fail "the field holds \"$(cat "$course/typed")\""
expect_terminal_usable
