#!/usr/bin/env bash
# xterm mouse reports: a click on the title's "About TQ" opens its help, and a double click
# on a name of the login list logs that student on. On a larger terminal the screen is
# centred and clicks land on the same places.
source "$(dirname "$0")/tmux_driver.sh"

start_pane 80 25 "$bin_dir/tqscreen"
wait_for "$TITLE_TEXT"
# A slow click: the press and the release come apart.
press 2 15
sleep 0.2
release 2 15
wait_for "TQ IN A TERMINAL TEST"
t send-keys Escape
wait_gone "TQ IN A TERMINAL TEST"
t send-keys Space
wait_for "Turing, Alan"
# A quick double click on the third row of the list.
row=$(screen_text | grep -n "Turing, Alan" | cut -d: -f1)
double_click "$row" 50
wait_for "MAIN MENU"
t send-keys Escape
leave_from_title_screen

# 100 x 31: the screen starts at terminal row 4, column 11.
start_pane 100 31 "$bin_dir/tqscreen"
wait_for "$TITLE_TEXT"
screen_text | sed -n 4p | grep -q '^          ╔═' || fail "the screen's top is not at row 4, column 11"
screen_text | sed -n 28p | grep -q '^          ╚═' || fail "the screen's bottom is not at row 28"
press 5 25
release 5 25
wait_for "TQ IN A TERMINAL TEST"
t send-keys Escape Escape
wait_ended
