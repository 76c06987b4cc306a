#!/usr/bin/env bash
# tqlearn typed in a terminal runs itself under tqscreen: the title screen shows.
source "$(dirname "$0")/tmux_driver.sh"

start_pane 80 25 "$bin_dir/tqlearn"
wait_for "$TITLE_TEXT"
t send-keys Escape
wait_ended
[ "$status" = 0 ] || fail "tqlearn ended with status $status"
expect_terminal_usable
