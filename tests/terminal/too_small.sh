#!/usr/bin/env bash
# A 60 x 20 terminal gets the message that asks for 80 x 25; enlarged, it shows the title.
source "$(dirname "$0")/tmux_driver.sh"

start_pane 60 20 "$bin_dir/tqscreen"
wait_for "This terminal is 60 x 20"
wait_for "80 x 25"
t resize-window -x 80 -y 25
wait_for "$TITLE_TEXT"
wait_gone "This terminal is"
t send-keys Escape
wait_ended
expect_terminal_usable
