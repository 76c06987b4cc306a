#!/usr/bin/env bash
# A PNG picture as half blocks in the nearest colours, on EGA and on the two-colour CGA
# display, and BEEP ringing the terminal's bell. The picture HALVES.PIC is 2 x 2 EGA cells:
# the top left cell red over yellow, the others blue over white.
source "$(dirname "$0")/tmux_driver.sh"
program="$(dirname "$0")/programs/picture_and_bell.sh"
half=$'\u2580'

# row_colours ROW: the cells of a screen row from column 5 on, with their colours.
row_colours() { t capture-pane -p -e -S $(($1 - 1)) -E $(($1 - 1)) | cut -c5- ; }

start_pane 80 25 "$bin_dir/tqscreen" --program "$program" -- 16
wait_for "$half"
# 256 colours: red (170,0,0) is 124, yellow 227, blue 19, white 231.
expected=$'\e[38;5;124m\e[48;5;227m'"$half"$'\e[38;5;19m\e[48;5;231m'"$half"
row_colours 3 | grep -qF "$expected" || fail "EGA picture row 3: $(row_colours 3 | od -c | head)"
row_colours 4 | grep -qF $'\e[38;5;19m\e[48;5;231m'"$half$half" || fail "EGA picture row 4"
[ -f "$work/bell" ] || fail "BEEP did not ring the bell"
# Standard error is held while the screen shows, and shown after it.
for ((i = 0; i < 50; ++i)); do [ -f "$course/noted" ] && break; sleep 0.1; done
sleep 0.2
screen_text | grep -qF "a note on standard error" && fail "standard error broke into the screen"
t send-keys Escape
wait_ended
[ "$status" = 0 ] || fail "the program ended with status $status"
wait_for "stand-in program: a note on standard error"
expect_terminal_usable
t kill-server
rm -f "$work/ended" "$work/bell" "$course/noted"

# CGA: 8-pixel cells, black and white only; the red top rows are black, yellow white.
start_pane 80 25 "$bin_dir/tqscreen" --program "$program" -- 6
wait_for "$half"
colours=$(t capture-pane -p -e | grep -oE $'\e\\[[34]8;5;[0-9]+m' | sort -u | tr -d $'\e' | tr '\n' ' ')
[ "$colours" = "[38;5;16m [38;5;231m [48;5;16m [48;5;231m " ] || fail "CGA colours: $colours"
t send-keys Escape
wait_ended
expect_terminal_usable
