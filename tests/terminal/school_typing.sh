#!/usr/bin/env bash
# A school of 150 students more on the login list in a real terminal: a name typed in one
# burst (as a paste or a fast typist sends it) jumps to that student, Up in its "ESC O A"
# form moves from there, and Enter logs that student in.
source "$(dirname "$0")/tmux_driver.sh"

rm -f "$course"/plridx.dat
for ((n = 3; n <= 152; ++n)); do
  printf 'Kim Pupil%03d, ,%d\r\n' $((n - 2)) "$n" > "$course/PLR.$n"
done

start_pane 80 25 env TQ_ESCDELAY=100 "$bin_dir/tqscreen"
wait_for "$TITLE_TEXT"
t send-keys Space
wait_for "SUPERVISOR"
type_bytes "pupil150"
wait_for "Pupil150, Kim"
type_bytes $'\eOA'
t send-keys Enter
wait_for "MAIN MENU"
t send-keys s
wait_for "NO SCORES"
screen_text | grep -qF "No scores were found for Pupil149," ||
  fail "the typed name and Up did not log in Pupil149, Kim"
t send-keys Enter
wait_for "MAIN MENU"
t send-keys Escape
leave_from_title_screen
