#!/usr/bin/env bash
# Ctrl+Z stops tqscreen and gives the shell a usable terminal; "fg" brings the screen back,
# keys work again, and Escape ends it as usual.
source "$(dirname "$0")/tmux_driver.sh"

start_pane 80 25 env PS1='prompt$ ' bash --norc --noprofile -i
wait_for 'prompt$'
t send-keys "$bin_dir/tqscreen" Enter
wait_for "$TITLE_TEXT"
t send-keys C-z
wait_for Stopped
t send-keys "stty -a > '$work/stty'; touch '$work/stopped'" Enter
eventually "the shell did not run" test -f "$work/stopped"
expect_terminal_usable
t send-keys fg Enter
wait_for "$TITLE_TEXT"
t send-keys c
wait_for "MADE FOR THE TERMINAL TESTS"
t send-keys Escape
wait_gone "MADE FOR THE TERMINAL TESTS"
t send-keys Escape
wait_gone "$TITLE_TEXT"
t send-keys "stty -a > '$work/stty'; touch '$work/done'" Enter
eventually "the shell did not run after the end" test -f "$work/done"
expect_terminal_usable
