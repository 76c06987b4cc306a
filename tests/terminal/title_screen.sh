#!/usr/bin/env bash
# The title screen in an 80 x 25 terminal: its text, a key leading on to the login, Escape
# back to the title and Escape ending the program with the terminal usable again.
source "$(dirname "$0")/tmux_driver.sh"

start_pane 80 25 "$bin_dir/tqscreen"
wait_for "$TITLE_TEXT"
wait_for "C L A S S R O O M   C O U R S E W A R E"
wait_for "Credits    About TQ"
t send-keys Space
wait_for SUPERVISOR
wait_for "Byron, Ada"
t send-keys Escape
wait_gone SUPERVISOR
wait_for "$TITLE_TEXT"
t send-keys Escape
wait_ended
[ "$status" = 0 ] || fail "tqscreen ended with status $status"
expect_terminal_usable
