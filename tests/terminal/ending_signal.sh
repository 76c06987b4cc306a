#!/usr/bin/env bash
# Ended by a signal, tqscreen still gives the terminal back: SIGTERM, SIGINT and SIGHUP.
source "$(dirname "$0")/tmux_driver.sh"

for signal in TERM INT HUP; do
  start_pane 80 25 "$bin_dir/tqscreen"
  wait_for "$TITLE_TEXT"
  kill "-$signal" "$(program_pid)"
  wait_ended
  [ "$status" -gt 128 ] || fail "SIG$signal: tqscreen ended with status $status"
  expect_terminal_usable
  t kill-server
done
