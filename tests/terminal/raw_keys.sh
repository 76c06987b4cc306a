#!/usr/bin/env bash
# Keys the title screen reads raw, as DOS codes: F9 (0,67), Alt+C (0,46) and "c" open the
# credits; End (0,79), Alt+O (0,24) and "O" open "about TQ". Alt+C must not arrive as Escape
# and "c", which would end the program. Keys typed ahead, all at once, wait their turn.
source "$(dirname "$0")/tmux_driver.sh"

start_pane 80 25 "$bin_dir/tqscreen"
wait_for "$TITLE_TEXT"
while read -r key topic; do
  t send-keys "$key"
  wait_for "$topic"
  t send-keys Escape
  wait_gone "$topic"
done <<'KEYS'
F9    MADE FOR THE TERMINAL TESTS
M-c   MADE FOR THE TERMINAL TESTS
c     MADE FOR THE TERMINAL TESTS
End   TQ IN A TERMINAL TEST
M-o   TQ IN A TERMINAL TEST
O     TQ IN A TERMINAL TEST
KEYS
wait_for "$TITLE_TEXT"
# "c" opens the credits, the first Escape closes them, the second ends the program.
t send-keys c Escape Escape
wait_ended
[ "$status" = 0 ] || fail "tqscreen ended with status $status"
