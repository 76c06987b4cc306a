#!/usr/bin/env bash
# A PNG picture as half blocks in the nearest colours, on EGA and on the two-colour CGA
# display, and BEEP ringing the terminal's bell. The picture HALVES.PIC is 2 x 2 EGA cells:
# the top left cell red over yellow, the others blue over white.
source "$(dirname "$0")/tmux_driver.sh"
program="$(cd "$(dirname "$0")" && pwd)/programs/picture_and_bell.sh"
half=$'\u2580'

# row_shows ROW TEXT: screen row ROW with its colours holds TEXT (escapes as for
# shows_colours).
row_shows() { t capture-pane -p -e -S $(($1 - 1)) -E $(($1 - 1)) | grep -qF -- "$(printf '%b' "$2")"; }
# cga_colours: the colours on the screen are only black (16) and white (231).
cga_colours() {
  [ "$(t capture-pane -p -e | grep -oE $'\e\\[[34]8;5;[0-9]+m' | sort -u | tr -d $'\e' |
      tr '\n' ' ')" = "[38;5;16m [38;5;231m [48;5;16m [48;5;231m " ]
}

start_pane 80 25 "$bin_dir/tqscreen" --program "$program" -- 16
wait_for "$half"
# 256 colours: red (170,0,0) is 124, yellow 227, blue 19, white 231.
eventually "EGA picture row 3" row_shows 3 "\e[38;5;124m\e[48;5;227m$half\e[38;5;19m\e[48;5;231m$half"
eventually "EGA picture row 4" row_shows 4 "\e[38;5;19m\e[48;5;231m$half$half"
eventually "BEEP did not ring the bell" test -f "$work/bell"
# Standard error is held while the screen shows, and shown after it.
eventually "the program never wrote its note" test -f "$course/noted"
sleep 0.2
screen_text | grep -qF "a note on standard error" && fail "standard error broke into the screen"
t send-keys Escape
wait_ended
[ "$status" = 0 ] || fail "the program ended with status $status"
wait_for "stand-in program: a note on standard error"
expect_terminal_usable
t kill-server
rm -f "$work/bell" "$course/noted"

# CGA: 8-pixel cells, black and white only; the red top rows are black, yellow white.
start_pane 80 25 "$bin_dir/tqscreen" --program "$program" -- 6
wait_for "$half"
eventually "the CGA screen has colours other than black and white" cga_colours
t send-keys Escape
wait_ended
expect_terminal_usable
