#!/usr/bin/env bash
# tqman typed in a terminal runs itself under tqscreen and sets the screen up itself: its
# menu shows, a panel opens, Esc leaves.
source "$(dirname "$0")/tmux_driver.sh"

start_pane 80 25 "$bin_dir/tqman"
wait_for "SYSTEM MANAGER"
wait_for "FEEDBACK SAMPLE"
t send-keys u
wait_for "Add a user"
t send-keys Escape
wait_ended
[ "$status" = 0 ] || fail "tqman ended with status $status"
expect_terminal_usable
